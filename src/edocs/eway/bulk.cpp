/*
 * Supports a form that collects many bills for e-way bills at once. bills_of_day lists a day's
 * bills with their record numbers, and add_bulk_bill takes such a number and appends that bill to
 * the `eway` cursor, with party and transport data filled in. The remaining functions serve the
 * form's state list, pin check and transporter list. The caller must have made the `eway` cursor
 * before adding a bill.
 */
#include "edocs/eway/bulk.h"

#include <algorithm>
#include <tuple>

#include "base/failure.h"
#include "base/text.h"

namespace vemo::edocs {

namespace {

using base::alltrim;
using table::value;

table::area& opened(table::session& s, const char* name) {
  if (table::area* a = s.find(name)) return *a;
  return s.use(name);
}

long whole(const table::area& a, const char* col) {
  return static_cast<long>(base::round(a.number(col), 0).to_ll());
}

// Bytes cut to `width`.
std::string cut(std::string bytes, size_t width) {
  if (bytes.size() > width) bytes.resize(width);
  return bytes;
}

}  // namespace

const std::vector<std::string>& bulk_states() {
  // add_bulk_bill writes the last entry's text as the place of supply of a sale abroad, so the two
  // spellings must stay the same.
  static const std::vector<std::string> list = {
      "01-Jammu & Kashmir", "02-Himachal Pradesh", "03-Punjab",         "04-Chandigarh",
      "05-Uttarakhand",     "06-Haryana",          "07-Delhi",          "08-Rajasthan",
      "09-Uttar Pradesh",   "10-Bihar",            "11-Sikkim",         "12-Arunachal Pradesh",
      "13-Nagaland",        "14-Manipur",          "15-Mizoram",        "16-Tripura",
      "17-Meghalaya",       "18-Assam",            "19-West Bengal",    "20-Jharkhand",
      "21-Odisha",          "22-Chhattisgarh",     "23-Madhya Pradesh", "24-Gujarat",
      "25-Daman & Diu",     "26-Dadra & Nagar Haveli", "27-Maharashtra", "29-Karnataka",
      "30-Goa",             "31-Lakshdweep",       "32-Kerala",         "33-Tamil Nadu",
      "34-Pondicherry",     "35-Andaman & Nicobar Islands", "36-Telengana",
      "37-Andhra Pradesh",  "97-Other Territory",  "99-OTHER COUNTRIES"};
  return list;
}

std::vector<bulk_bill> bills_of_day(table::session& s, const base::date& day) {
  table::area& b = opened(s, "billmst");
  struct found {
    std::string vr, sr;
    long num;
    uint32_t recno;
  };
  std::vector<found> rows;
  auto take = [&](table::area& a) {
    rows.push_back({a.text("im_vr"), a.text("im_sr"), whole(a, "im_num"), a.recno()});
  };
  // The current row and order are remembered because the listing moves billmst, which other code
  // may be using. Here 0 stands for no current row.
  const uint32_t at = b.eof() ? 0 : b.recno();
  const std::string was = b.current_order() ? b.current_order()->name() : std::string();
  // With the date order, the seek finds the day's first bill and the scan runs while the date
  // holds. Without it the rows are filtered by date instead.
  if (b.find_order("imdate")) {
    b.set_order("imdate");
    if (b.seek(value(day)))
      b.scan(take, {}, [&](const table::area& a) { return a.day("im_date") == day; }, true);
  } else {
    b.scan(take, [&](const table::area& a) { return a.day("im_date") == day; });
  }
  b.set_order(was);
  if (at) b.go(at);
  // Numbers are compared as numbers, so A2 comes before A10.
  std::sort(rows.begin(), rows.end(), [](const found& x, const found& y) {
    return std::tie(x.vr, x.sr, x.num) < std::tie(y.vr, y.sr, y.num);
  });
  std::vector<bulk_bill> out;
  out.reserve(rows.size());
  for (const found& r : rows) {
    b.go(r.recno);
    // A missing series keeps its place as a blank: kind G, series A, number 57 gives "GA57", and
    // without the series "G 57".
    const std::string no = r.vr + (r.sr.empty() ? " " : r.sr) + std::to_string(r.num);
    out.push_back({r.recno, base::padr(no, 10) + "  | " + day.dmy() + "  | " +
                                base::padr(b.text("im_pty"), 35) + " | " +
                                base::padl(b.number("im_net_amt").str(2), 12)});
  }
  // The loop above moved billmst again through each record number, so the row has to be restored a
  // second time.
  if (at) b.go(at);
  return out;
}

std::string add_bulk_bill(table::session& s, uint32_t recno) {
  table::area& b = opened(s, "billmst");
  table::area* e = s.find("eway");
  if (!e) throw base::failure("The cursor eway is not made");
  // Every later read of the bill depends on this move, and billmst stays on the row afterwards.
  b.go(recno);
  const std::string vr = b.text("im_vr"), sr = b.text("im_sr");
  const long num = whole(b, "im_num");
  bool listed = false;
  const uint32_t here = e->eof() ? 0 : e->recno();
  e->scan([&](table::area& r) {
    // Kind, series and number together identify a bill, so the same number in another series is
    // still accepted.
    if (r.text("vr") == vr && r.text("sr") == sr && whole(r, "num") == num) listed = true;
  });
  if (here) e->go(here);
  // A returned text is the message for the user; an empty one means the bill was appended.
  if (listed) return "This invoice Already Entered";

  std::string gstin, pin, km;
  table::area& act = opened(s, "actmst");
  const std::string code = b.text("im_ccode");
  // When no party is found the three values stay empty, and the GSTIN then becomes "URP" like that
  // of an unregistered party.
  if (!code.empty() && act.locate([&](const table::area& a) { return a.text("am_code") == code; })) {
    gstin = act.text("am_gstin");
    pin = act.text("am_pin");
    km = act.text("am_km");
  }
  if (gstin.empty()) gstin = "URP";
  std::string pos = b.text("im_pos");
  const std::string type = b.text("im_sltype");
  table::area& inv = opened(s, "invsetup");
  // A sale type marked "O" overrides what the party and the bill supplied, so this must come after
  // both have been read.
  if (!type.empty() &&
      inv.locate([&](const table::area& a) { return a.text("sl_code") == type; }) &&
      inv.text("sc") == "O") {
    pin = "999999";
    gstin = "URP";
    pos = "99-OTHER COUNTRIES";
  }
  // Texts too long for the cursor are shortened here, while the single-bill upload refuses them.
  // The bill itself keeps its full values.
  e->append({{"vr", value(vr)},
             {"sr", value(sr)},
             {"num", value(static_cast<int>(num))},
             {"numdt", value(b.day("im_date"))},
             {"invamt", value(b.number("im_net_amt"))},
             {"pname", value(cut(b.text("im_pty"), 35))},
             {"pgstin", value(cut(gstin, 15))},
             {"pos", value(cut(pos, 30))},
             {"pin", value(cut(pin, 6))},
             {"tptnm", value(cut(b.text("im_tpt"), 35))},
             {"tptgstin", value(cut(b.text("im_tptgst"), 15))},
             {"veh", value(cut(b.text("im_vehicle"), 10))},
             {"km", value(cut(km, 5))}});
  return {};
}

std::string bulk_pin_check(const std::string& text) {
  if (text.empty()) return "Enter Pin Code of Party";
  // The length is taken after trimming: " 1234 " counts as 4 and is refused, and so is a text of
  // blanks alone, which gets past the first test.
  if (alltrim(text).size() < 6) return "Enter 6 Digit Pin Code of Party";
  return {};
}

std::vector<std::pair<std::string, std::string>> transporters(table::session& s) {
  std::vector<std::pair<std::string, std::string>> out;
  opened(s, "tpt_mast").scan([&](table::area& r) {
    const std::string name = r.text("tpt_name");
    if (!name.empty()) out.emplace_back(name, r.text("tpt_gstin"));
  });
  // Pairs sort by name and then by GSTIN, so a transporter entered under two GSTINs appears twice,
  // side by side.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace vemo::edocs
