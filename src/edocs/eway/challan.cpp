/*
 * Takes the challan current in chlmst through its e-way bill: form values, JSON file, provider
 * request, cancellation and print. The functions work together through the session's cursors
 * (chlmst, actmst, tmpsale) and the challan's folder, whose path is worked out anew from the
 * current row. write_challan_eway must have written the request body there before
 * generate_challan_eway can send it. The e-way number or the cancel mark goes through put_eway
 * into im_eway, where open_challan_eway reads it at the next opening. A missing current challan
 * throws base::failure, while a failed form check comes back as a message.
 */
#include "edocs/eway/challan.h"

#include <algorithm>
#include <optional>

#include "base/codepage.h"
#include "base/failure.h"
#include "base/text.h"
#include "edocs/einvoice/account.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/folders.h"

namespace vemo::edocs {

namespace {

using base::alltrim;
using base::decimal;

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The reference is to the live cursor, so what it reads changes when the caller moves chlmst.
// Standing before the first or past the last row counts as no challan.
table::area& challan_row(table::session& s) {
  table::area* c = s.find("chlmst");
  if (!c || c->eof() || c->bof()) throw base::failure("There is no current challan in chlmst");
  return *c;
}

long challan_number(const table::area& c) {
  return static_cast<long>(base::round(c.number("im_num"), 0).to_ll());
}

// The challan's party in `actmst`: the current row when it is the party's, else
// found by code; nullptr when there is none.
table::area* party_row(table::session& s, const table::area& c) {
  // The search moves actmst, which is left on the party when one is found.
  table::area* act = s.find("actmst");
  if (!act) act = &s.use("actmst");
  const std::string code = column_text(c, "im_ccode");
  // Without this return a challan with no code would match a party whose code is blank too.
  if (code.empty()) return nullptr;
  if (!act->eof() && column_text(*act, "am_code") == code) return act;
  if (act->locate([&](const table::area& a) { return column_text(a, "am_code") == code; }))
    return act;
  return nullptr;
}

// "84.71 00" becomes "847100"; only the checks use this form, the line keeps its HSN as stored.
std::string cleaned_hsn(std::string_view h) {
  std::string s = alltrim(h);
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '.'; }), s.end());
  return s;
}

// The first `n` characters of UTF-8 text.
std::string first_chars(const std::string& s, size_t n) {
  // `i` counts bytes and `chars` characters: bytes of the form 10xxxxxx continue a character, so
  // the cut never falls inside one. With n = 1, a three-byte character is returned whole.
  size_t i = 0, chars = 0;
  while (i < s.size() && chars < n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    ++chars;
  }
  return s.substr(0, i);
}

std::string leading(std::string_view s) {
  size_t n = 0;
  while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
  return std::string(s.substr(0, n));
}

}  // namespace

const std::vector<std::string>& challan_states(bool opening) {
  static const std::vector<std::string> common = {
      "01-Jammu & Kashmir", "02-Himachal Pradesh", "03-Punjab",         "04-Chandigarh",
      "05-Uttarakhand",     "06-Haryana",          "07-Delhi",          "08-Rajasthan",
      "09-Uttar Pradesh",   "10-Bihar",            "11-Sikkim",         "12-Arunachal Pradesh",
      "13-Nagaland",        "14-Manipur",          "15-Mizoram",        "16-Tripura",
      "17-Meghalaya",       "18-Assam",            "19-West Bengal",    "20-Jharkhand",
      "21-Odisha",          "22-Chhattisgarh",     "23-Madhya Pradesh", "24-Gujarat",
      "25-Daman & Diu",     "26-Dadra & Nagar Haveli", "27-Maharashtra", "29-Karnataka",
      "30-Goa",             "31-Lakshdweep",       "32-Kerala",         "33-Tamil Nadu",
      "34-Pondicherry",     "35-Andaman & Nicobar Islands", "36-Telengana",
      "37-Andhra Pradesh",  "38-Ladakh",           "97-Other Territory"};
  static const std::vector<std::string> fields = [] {
    std::vector<std::string> l = common;
    l.push_back("99-OTHER COUNTRIES");
    return l;
  }();
  static const std::vector<std::string> open = [] {
    std::vector<std::string> l = common;
    // Index 24 is the row "25-Daman & Diu", so a row added or removed before it in `common` must
    // move this index. The list then has two rows beginning with "26", and a search by code stops
    // at this one.
    l[24] = "26-Daman & Diu";
    return l;
  }();
  return opening ? open : fields;
}

// The name is kind and number without the "/<year>" that the document number may carry, as a slash
// would add a folder level. Writing, sending, cancelling and printing meet in the same folder
// because they all get it here.
std::filesystem::path challan_folder(table::session& s, const runtime::context& ctx) {
  table::area& c = challan_row(s);
  return bill_folder(doc_root::ewaybill, ctx.company.org_name, ctx.year.org_fy, "CHALLAN") /
         (column_text(c, "im_vr") + std::to_string(challan_number(c)));
}

chl_fields open_challan_eway(table::session& s, const runtime::context& ctx) {
  table::area& c = challan_row(s);
  chl_fields f;
  const base::date date = c.day("im_date");
  f.num = column_text(c, "im_vr") + std::to_string(challan_number(c));
  // Challans dated before 1 April 2019 keep the bare number: G 12 of 31-03-2019 is "G12", one of
  // the next day "G12/" and the year text. An undated challan gets the year too.
  if (date.empty() || !(date < base::date(2019, 4, 1))) f.num += "/" + alltrim(ctx.year.org_fy);
  f.date = date.dmy();
  const std::string pos = column_text(c, "im_pos");
  // A place without a state code leaves the state empty, and write_challan_eway stops until one is
  // filled in.
  f.state = state_code(pos) == "0" ? std::string() : base::upper(pos);
  if (table::area* act = party_row(s, c)) {
    f.party = column_text(*act, "am_name");
    f.gstin = column_text(*act, "am_gstin");
    f.town = base::upper(column_text(*act, "am_town"));
    f.pin = column_text(*act, "am_pin");
    f.distance = column_text(*act, "am_km");
  }
  if (f.gstin.empty()) f.gstin = "URP";
  f.tpt_name = column_text(c, "im_tpt");
  f.tpt_gstin = column_text(c, "im_tptgst");
  f.grno = column_text(c, "im_grno");
  f.grdt = c.day("im_grdt");
  f.vehicle = column_text(c, "im_vehicle");
  // Trimmed on the right only, so the leading blanks of a right-aligned number survive.
  f.eway_no = base::to_utf8(c.text("im_eway", table::trimmed::right), c.codepage());
  // The first two characters of a GSTIN are its state code. When no row has it, act_from stays
  // empty and eway_json falls back on a code of its own.
  const std::string own = alltrim(ctx.company.org_gstin).substr(0, 2);
  if (own.size() == 2)
    for (const auto& row : challan_states(true))
      if (row.substr(0, 2) == own) {
        f.act_from = base::upper(row);
        break;
      }
  if (table::area* lines = s.find("tmpsale")) {
    lines->go_top();
    if (!lines->eof()) f.desc = first_chars(base::upper(column_text(*lines, "id_iname")), 20);
  }
  // Must come after the party's values and the state, which it replaces.
  if (pos.starts_with("99")) {
    f.pin = "999999";
    f.gstin = "URP";
    f.state = "99-OTHER COUNTRIES";
  }
  return f;
}

// Runs in a fixed order: form checks, the party's store, company checks, JSON text, the challan's
// store, the file. A stop therefore leaves chlmst and the file untouched.
chl_written write_challan_eway(table::session& s, const runtime::context& ctx, chl_fields& f,
                               eway_variant v) {
  chl_written w;
  const bool up = v == eway_variant::upload;
  auto stop = [&](std::string m) {
    w.stop = std::move(m);
    return w;
  };
  const std::string pin = alltrim(f.pin), vehicle = alltrim(f.vehicle);
  if (alltrim(f.state).empty()) return stop("Party State Empty");
  if (pin.empty()) return stop("Party Pincode Empty");
  // Only a notice: a PIN of five digits is reported and the work goes on.
  if (pin.size() != 6) w.notices.push_back("Invalid Pin Code of Party");
  if (vehicle.size() > 15) return stop("Vehicle No Not Exceed then 15 Words");
  if (alltrim(f.distance).empty()) {
    if (up) return stop("Distance KM Empty");
    // Written back into the caller's fields, so the form can show the distance that was used.
    f.distance = "0";
  }
  const std::string distance = alltrim(f.distance);
  // The JSON takes the distance and the PIN as numbers: digits only.
  if (!all_digits(distance) || (up && leading(distance).find_first_not_of('0') == std::string::npos))
    return stop("Wrong KM Feed Enter Only Numeric Value");
  if (!all_digits(pin)) return stop("Only Numeric ");
  if (alltrim(f.desc).empty())
    return stop("Fill Other Description Like 'DELIVERY or Any Other Narration'");

  table::area& c = challan_row(s);
  if (table::area* act = party_row(s, c)) {
    std::vector<std::pair<std::string, std::string>> cols = {{"am_km", distance}};
    // A PIN already stored for the party is kept, even when the form's differs; the JSON takes the
    // form's.
    if (column_text(*act, "am_pin").empty()) cols.emplace_back("am_pin", pin);
    store_row(s, *act, cols);
  }
  if (alltrim(ctx.company.org_pin).empty())
    return stop("Enter Company Pin Code in Company Profile");
  if (alltrim(ctx.company.org_state).empty()) return stop("Enter Company State in Company Profile");

  eway_source src;
  const auto& co = ctx.company;
  src.company = {co.org_gstin, co.org_name, co.org_add1, co.org_add2,
                 co.org_add3,  co.org_pin,  co.org_state};
  src.header.date = c.day("im_date");
  src.header.net_amt = c.number("im_net_amt");
  eway_details& e = src.details;
  e.doc_no = alltrim(f.num);
  e.party_state = alltrim(f.state);
  e.party_pin = pin;
  e.mode = f.mode;
  e.tpt_name = alltrim(f.tpt_name);
  e.tpt_gstin = alltrim(f.tpt_gstin);
  e.grno = alltrim(f.grno);
  e.grdt = f.grdt;
  e.vehicle = vehicle;
  e.distance = distance;
  eway_challan ch;
  ch.kind = column_text(c, "im_vr");
  ch.desc = first_chars(alltrim(f.desc), 20);  // the format's "subSupplyDesc" holds 20
  ch.pos = column_text(c, "im_pos");
  ch.act_from = alltrim(f.act_from);
  // Without a party row the GSTIN stays empty, which eway_json writes as "URP".
  if (table::area* act = party_row(s, c)) e.party_gstin = column_text(*act, "am_gstin");
  if (table::area* lines = s.find("tmpsale")) {
    lines->scan([&](table::area& l) {
      eway_line x;
      x.iname = column_text(l, "id_iname");
      x.hsn = column_text(l, "id_hsn");
      x.unit = column_text(l, "id_unit");
      x.qty = l.number("id_qty");
      x.taxable = l.number("id_amt");
      ch.tax += l.number("id_taxamt");
      src.lines.push_back(x);
      // The alerts do not stop the file. "84.71" is cleaned to four digits and passes, "847" gives
      // the length alert, and an empty HSN gives both.
      const std::string hsn = cleaned_hsn(x.hsn), lead = leading(hsn);
      if (lead.find_first_not_of('0') == std::string::npos)
        w.hsn_alerts.emplace_back(
            "File Can't Upload HSN CODE Empty or Wrong For Item: " + alltrim(x.iname), "");
      if (hsn.size() <= 9 && (hsn.empty() || hsn.size() % 2 == 1))
        w.hsn_alerts.emplace_back("Item Name: " + alltrim(x.iname) + " HSN: " + hsn +
                                      " is invalid According To Eway Json File Format",
                                  " HSN MUST BE 2,4,6,8 digit ");
    });
    lines->go_top();
  }
  // Set only after the scan, because src takes a copy and ch.tax grows with each line.
  src.challan = ch;
  // Built before the challan is stored: eway_json throws on a document number over 16 characters
  // or with other signs than letters, digits, / and -, and chlmst is then unchanged.
  const std::string text = eway_json(src, v);

  store_row(s, c,
            {{"im_tptgst", e.tpt_gstin},
             {"im_tpt", e.tpt_name},
             {"im_vehicle", e.vehicle},
             {"im_grno", e.grno}},
            {{"im_grdt", table::value(f.grdt)}});
  w.file = challan_folder(s, ctx) / (up ? chl_upload_file : chl_request_file);
  write_whole(w.file, text);
  return w;
}

namespace {

// `im_eway` of the challan: the text's first 20 characters (the column's width).
void put_eway(table::session& s, const std::string& text) {
  table::area& c = challan_row(s);
  const int i = c.column("im_eway");
  if (i < 0) throw base::failure("chlmst has no column im_eway");
  std::string bad;
  std::optional<std::string> bytes = base::from_utf8(text, c.codepage(), &bad);
  if (!bytes) throw base::failure("The character " + bad + " of im_eway cannot be stored in chlmst");
  // The cut is made after encoding, so it counts bytes of the table's code page and not of UTF-8.
  // A shorter text is not lengthened.
  bytes->resize(std::min(bytes->size(), size_t(c.layout()[size_t(i)].len)));
  store_rows(s, {{&c, {{"im_eway", table::value(*bytes)}}}});
}

}  // namespace

// A blank text does nothing, so a stored number cannot be emptied this way.
void save_challan_eway_no(table::session& s, const std::string& typed) {
  if (!alltrim(typed).empty()) put_eway(s, alltrim(typed));
}

// The number stands unquoted in the JSON, so the argument must be digits only and not empty.
std::string challan_cancel_body(const std::string& ewb_digits) {
  return "{\r\n\"ewbNo\":" + ewb_digits + ",\r\n\"cancelRsnCode\":3,\r\n" +
         "\"cancelRmrk\":\"Data Entry mistake\"\r\n}";
}

eway_generated generate_challan_eway(table::session& s, const runtime::context& ctx,
                                     const eway_provider& p, const eway_account& a) {
  eway_generated g;
  const auto folder = challan_folder(s, ctx);
  if (!std::filesystem::exists(folder / chl_request_file))
    throw base::failure("The request body " + shown_path(folder / chl_request_file) +
                        " has not been written: use \"Eway With API Upload\" first");
  // The body goes out as last written; form changes made since then are not in it.
  const std::string body = read_whole(folder / chl_request_file);
  eway_result r = p.generate(alltrim(ctx.company.org_gstin), a, body);
  if (!r.success) {
    g.listed = reply_lines(r.reply);
    for (auto& l : g.listed) l = l.substr(0, 150);
    return g;
  }
  // A 12-digit number gets three leading blanks.
  g.shown = base::padl(r.ewb, 15);
  // Stored before the reply is saved, so a failing file write does not lose the number.
  put_eway(s, g.shown);
  write_whole(folder / "ewayno.json", r.reply);
  g.stored = true;
  return g;
}

eway_cancelled cancel_challan_eway(table::session& s, const runtime::context& ctx,
                                   const eway_provider& p, const eway_account& a,
                                   const std::string& eway_box) {
  const std::string number = leading_digits(eway_box);
  if (number.empty()) throw base::failure("E-way Not Generated.... Hence Can't Cancelled");
  eway_cancelled c;
  const auto folder = challan_folder(s, ctx);
  const std::string body = challan_cancel_body(number);
  // The body is kept before the request and the reply after it, whether or not the cancellation
  // succeeds.
  write_whole(folder / "caneway.json", body);
  cancel_result r = p.cancel_web(alltrim(ctx.company.org_gstin), a, body);
  write_whole(folder / "canewb.json", r.reply);
  if (r.success) {
    // Twelve digits and " Cancel " already fill the 20 characters, so the date shows only after a
    // shorter number.
    c.mark = (alltrim(eway_box) + " Cancel " + r.date).substr(0, 20);
    put_eway(s, c.mark);
    c.cancelled = true;
  }
  c.listed = reply_lines(r.reply);
  for (auto& l : c.listed) l = l.substr(0, 150);
  return c;
}

print_outcome print_challan_eway(table::session& s, const runtime::context& ctx,
                                 const provider& p, const platform::credentials& cred,
                                 const std::string& eway_box, bool detail) {
  print_outcome o;
  const auto folder = challan_folder(s, ctx);
  const eway_login login = read_eway_login(s, cred);
  const std::string gstin = alltrim(ctx.company.org_gstin);
  const std::string got = p.get_eway(gstin, login.user, login.token, alltrim(eway_box));
  // Upper-cased first, so "Error" counts as well; the reply is then listed and nothing is printed.
  if (base::contains("ERROR", base::upper(got))) {
    o.listed = reply_lines(got);
    return o;
  }
  // The print is made from the reply just fetched, so the two requests cannot change places.
  const std::string pdf = p.print_eway(gstin, detail, got);
  if (!pdf.starts_with("%PDF")) {
    o.listed = reply_lines(pdf);
    return o;
  }
  o.pdf = folder / "Ewaychl.pdf";
  write_whole(o.pdf, pdf);
  return o;
}

}  // namespace vemo::edocs
