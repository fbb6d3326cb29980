#include "gst/notes/debit_tools.h"

#include <exception>
#include <system_error>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/notes/debpost2.h"
#include "gst/print/print_data.h"
#include "gst/purchase/entry_tools.h"
#include "ledger/rows.h"

namespace vemo::gst::notes {

using base::decimal;
using table::area;
using table::value;

namespace {

std::string text_of(const area& a, std::string_view col) {
  if (a.eof() || a.column(col) < 0) return {};
  const value v = a.get(col);
  return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
}
decimal num_of(const area& a, std::string_view col) {
  if (a.eof() || a.column(col) < 0) return {};
  const value v = a.get(col);
  return v.type() == value::kind::number ? v.number() : decimal();
}

// actmst on the note's party, or past its end when there is none.
bool go_party(area& acts, const area& note) {
  const std::string code = text_of(note, "im_ccode");
  if (const uint32_t r = code.empty() ? 0 : ledger::row_of_code(acts, "act_code", code)) {
    acts.go(r);
    return true;
  }
  acts.go_bottom();
  if (!acts.eof()) acts.skip();
  return false;
}

}  // namespace

decimal debit_sticker_rows(const decimal& qty) {
  return decimal((qty.div(2, 10) + decimal::parse("0.99")).to_ll());
}

table::area& debit_stickers(table::session& s, const debit_shown& d) {
  area& bar = purchase::sticker_cursors(s);
  area& note = data::open(s, "prmst");
  area& acts = data::open(s, "actmst");
  const std::string shortname = go_party(acts, note) ? text_of(acts, "am_bank") : std::string();
  const std::string size = "BN-" + base::alltrim(d.number) + " " + shortname;
  area& lines = s.select("purtmp");
  for (lines.go_top(); !lines.eof(); lines.skip()) {
    const decimal disc = num_of(lines, "id_discrs");
    bar.append({{"icode", value(text_of(lines, "id_icode"))},
                {"iname", value(text_of(lines, "id_iname") + " " + text_of(lines, "id_idesc"))},
                {"imrp", value(disc.is_zero() ? num_of(lines, "id_mrp") : disc)},
                {"isize", value(size)},
                {"irow", value(debit_sticker_rows(num_of(lines, "id_qty")))}});
  }
  lines.go_top();
  bar.go_top();
  return bar;
}

debit_summary debit_hsn_summary(table::session& s, const runtime::context& ctx) {
  debit_summary out;
  area& sum = purchase::purchase_billsum(s);
  area& note = data::open(s, "prmst");
  auto& vars = out.vars;
  for (auto& [k, v] : note.scatter(true)) vars[k] = v;
  area& acts = data::open(s, "actmst");
  go_party(acts, note);
  for (auto& [k, v] : acts.scatter(true)) vars[k] = v;
  out.email = text_of(acts, "am_email");
  vars["ORG_NAME"] = value(base::alltrim(ctx.company.org_name));
  if (!note.eof() && text_of(note, "im_ccode") == base::alltrim(ctx.company.org_cc)) {
    const std::string pty = text_of(note, "im_pty");
    vars["AM_NAME"] = value(pty.empty() || base::upper(pty) == "CASH IN HAND" ? "CASH SALE" : pty);
    vars["AM_ADD1"] = value(text_of(note, "im_ptyad1"));
    vars["AM_ADD2"] = value(text_of(note, "im_ptyad2"));
    vars["AM_TOWN"] = value(text_of(note, "im_ptytown"));
    vars["AM_GSTIN"] = value(text_of(note, "im_ptytin"));
  }
  for (const char* v :
       {"AM_SUBS", "AM_NAMES", "AM_ADD1S", "AM_ADD2S", "AM_ADD3S", "AM_TOWNS", "AM_STATES",
        "AM_DISTS", "AM_PH_NOS", "AM_MOBILES", "AM_GSTINS", "AM_PINS", "COUNTRY1"})
    vars[v] = value(std::string());
  if (note.eof() || note.bof()) return out;

  const std::string kind = text_of(note, "im_vr");
  const decimal num = num_of(note, "im_num");
  const std::string day =
      note.get("im_date").type() == value::kind::date && !note.get("im_date").day().empty()
          ? note.get("im_date").day().dmy()
          : std::string();
  out.subject = "P.Dnote " + kind + num.str(0) + " Dated " + day + " HSN SUMMARY";

  if (area* lines = data::open_if_exists(s, "prdata")) {
    const std::string key =
        ledger::key_prefix(*lines, "idvrnum", {{"id_vr", value(kind)}, {"id_num", value(num)}});
    std::vector<uint32_t> rows;
    for (uint32_t r : ledger::rows_with_prefix(*lines, "idvrnum", key)) {
      lines->go(r);
      if (text_of(*lines, "id_vr") == kind && num_of(*lines, "id_num") == num) rows.push_back(r);
    }
    purchase::add_hsn_lines(sum, *lines, rows, data::open_if_exists(s, "items"));
  }
  const decimal rate = num_of(note, "im_gstrt"), gst = num_of(note, "im_gstamt");
  if (!rate.is_zero()) {
    table::changes row = {{"it_hsn", value("996791")},
                          {"qty", value(decimal(1))},
                          {"amt", value(num_of(note, "im_frtamt"))}};
    if (!num_of(note, "im_psgst").is_zero()) {
      const decimal half = base::round(gst.div(2, 10), 2);
      row.insert(row.end(), {{"sgrt", value(rate.div(2, 2))},
                             {"cgrt", value(rate.div(2, 2))},
                             {"sgamt", value(half)},
                             {"cgamt", value(gst - half)}});
    }
    if (!num_of(note, "im_pigst").is_zero())
      row.insert(row.end(), {{"igrt", value(rate)}, {"igamt", value(gst)}});
    sum.append(row);
  }
  sum.go_top();
  s.select("prmst");
  return out;
}

entry::names::voucher_key debit_note_voucher(table::session& s) {
  area& note = data::open(s, "prmst");
  entry::names::voucher_key k;
  if (note.eof() || note.bof()) return k;
  if (const auto v = debit_voucher(s, text_of(note, "im_vr"), num_of(note, "im_num").to_ll())) {
    k.number = static_cast<long>(v->no);
    k.day = v->day;
    k.type = v->type;
  }
  s.select("prmst");
  return k;
}

std::filesystem::path debit_qr_file(const runtime::context& ctx, const debit_shown& d) {
  return qr_picture(ctx, base::alltrim(d.kind), "", base::alltrim(d.number));
}

std::filesystem::path write_debit_qr(const runtime::context& ctx, const debit_shown& d,
                                     const qr_draw& write) {
  const std::filesystem::path file = debit_qr_file(ctx, d);
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  const std::string refused = "The QR picture " + file.string() + " cannot be written";
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) throw base::failure(refused + ": " + ec.message());
  try {
    write(base::alltrim(d.irn), tmp);
  } catch (const std::exception& e) {
    std::filesystem::remove(tmp, ec);
    throw base::failure(refused + " (" + e.what() + ")");
  } catch (...) {
    std::filesystem::remove(tmp, ec);
    throw;
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(tmp, ignored);
    throw base::failure(refused + ": " + ec.message());
  }
  return file;
}

}  // namespace vemo::gst::notes
