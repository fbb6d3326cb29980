/*
 * Turns one stored note into what a report layout prints: a map of named values, a line cursor, a
 * column of totals and an HSN summary. note_print_data() finds the note, gathers party, sale type
 * and agent, then walks the note's lines twice, once to fill tmpbill and once to group tax by HSN.
 * A caller then hands tmpbill and the map to run_note_layout(), once per copy with its caption.
 * The tables are areas of one session with a current row each, so later steps rely on where
 * earlier ones left srmst, invsetup and printset.
 */
#include "gst/notes/print.h"

#include "base/paths.h"
#include "base/text.h"
#include "common/amount_words.h"
#include "data/open.h"
#include "gst/lines.h"
#include "gst/notes/header.h"
#include "gst/print/layouts.h"
#include "gst/print/print_data.h"
#include "ledger/balance.h"
#include "platform/report_layout.h"

namespace vemo::gst::notes {

using base::decimal;
using table::area;
using table::trimmed;
using table::value;

namespace {

// Columns an older table may lack read as blank or zero.
std::string text_of(const area& a, std::string_view col, trimmed t = trimmed::both) {
  // An area standing at its end reads as blank too, so a lookup that found no row gives empty text
  // here and zero in num_of().
  return a.column(col) >= 0 && !a.eof() ? a.text(col, t) : std::string();
}
decimal num_of(const area& a, std::string_view col) {
  return a.column(col) >= 0 && !a.eof() ? a.number(col) : decimal();
}
// Only the stored side is trimmed and upper-cased, so `what` has to be given in upper case.
bool is(const area& a, std::string_view col, std::string_view what) {
  return base::upper(text_of(a, col)) == what;
}
void set_if(area& a, std::string_view col, const value& v) {
  if (a.column(col) >= 0) a.replace(col, v);
}
// n must be zero or more; the cast would turn a negative count into a huge length.
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Totals line forms: A caption left in 21, B caption right in 18 and three
// blanks, each with the amount in 11; S the separator.
std::string line_a(std::string_view caption, const decimal& amt) {
  return base::padr(caption, 21) + str(amt, 11, 2);
}
// 18 + 3 + 11 gives the same 32 characters as line_a()'s 21 + 11, so the amounts of both forms end
// in one column.
std::string line_b(std::string_view caption, const decimal& amt) {
  return base::padl(caption, 18) + blanks(3) + str(amt, 11, 2);
}
std::string line_s() { return blanks(21) + std::string(11, '='); }
// The side is told by the suffix and not by a minus sign: -1250.5 gives "1250.50 Cr". Zero counts
// as Cr.
std::string balance_text(const decimal& bal) {
  return base::alltrim(round(abs(bal), 2).str(2)) + (bal.sign() > 0 ? " Dr" : " Cr");
}

// The srdata rows of the note in idvrnum order.
void note_rows(table::session& s, area& lines, std::string_view kind, long number,
               const std::function<void(area&)>& body) {
  // Both the seek and the walk below go by this order, which keeps the rows of one note together.
  data::set_order(lines, "idvrnum");
  const decimal n(static_cast<long long>(number));
  // With exact off, the kind and the five-wide number, such as "C   12", may match as the start of
  // a longer key.
  table::exact_scope exact(s, false);
  if (!lines.seek(value(std::string(kind) + str(n, 5, 0)))) return;
  // The first row of another note ends the walk. body() must leave `lines` on its row and in this
  // order, because skip() goes on from there.
  while (!lines.eof() && lines.text("id_vr") == kind && lines.number("id_num") == n) {
    body(lines);
    lines.skip();
  }
}

// One group of the HSN summary: the sums of the lines that share an HSN code and the same rates.
struct hsn_row {
  std::string hsn;
  decimal qty, amt, sgrt, sgamt, cgrt, cgamt, igrt, igamt;
};

// The SGST and CGST rates have three decimals where IGST has two, because half of a 0.25 rate is
// 0.125.
table::structure billsum_layout() {
  table::structure l;
  l.add("it_hsn", 'C', 15);
  l.add("qty", 'N', 12, 3);
  l.add("amt", 'N', 12, 2);
  l.add("sgrt", 'N', 6, 3);
  l.add("sgamt", 'N', 12, 2);
  l.add("cgrt", 'N', 6, 3);
  l.add("cgamt", 'N', 12, 2);
  l.add("igrt", 'N', 5, 2);
  l.add("igamt", 'N', 12, 2);
  l.add("agrt", 'N', 5, 2);
  l.add("agamt", 'N', 12, 2);
  return l;
}

// Formats one group for the text summary, with either the IGST columns or the SGST and CGST pair.
// The total line in note_print_data() repeats these widths by hand, so change both together.
std::string hsn_line(const hsn_row& r, bool inter) {
  std::string l = base::padr(r.hsn, 10) + " " + str(r.amt, 12, 2);
  if (inter) return l + blanks(5) + str(r.igrt, 5, 2) + blanks(3) + str(r.igamt, 12, 2);
  // Two decimals can't show 0.125, so at this rate both halves print with three and the line grows
  // by a character for each.
  const bool eighth = r.sgrt == decimal::parse("0.125");
  auto rate = [&](const decimal& x) { return eighth ? str(x, 6, 3) : str(x, 5, 2); };
  return l + " " + (r.sgrt.is_zero() ? blanks(12) : rate(r.sgrt) + "% " + str(r.sgamt, 10, 2)) +
         blanks(4) + (r.cgrt.is_zero() ? blanks(15) : rate(r.cgrt) + "% " + str(r.cgamt, 10, 2));
}

}  // namespace

std::string note_layout(const std::string& folder) {
  return platform::find_layout(folder, "gstcr1") ? "gstcr1" : "gstcr";
}

std::string note_copy_caption(table::session& s, int copy) {
  if (copy < 1) return {};
  area& set = data::open(s, "printset");
  set.go_top();
  const char* col = copy == 1   ? "fst_copy"
                    : copy == 2 ? "snd_copy"
                    : copy == 3 ? "trd_copy"
                                : "frt_copy";
  return text_of(set, col);
}

platform::report_document run_note_layout(const std::string& name, area& cursor,
                                          const std::map<std::string, value>& vars,
                                          const std::string& copy) {
  const auto l = invoice_layout(platform::layout_folder(), name);
  platform::report_input in;
  cursor.go_top();
  in.cursor = &cursor;
  // This is a copy of the caller's map, so the caption set next stays out of it and the same
  // values can serve the next copy.
  in.variables = vars;
  in.variables["PRNCOPY"] = value(copy);
  in.picture_folder = base::program_folder().string();
  return platform::run_report(l, in);
}

std::string xls_path(const std::string& name) {
  const auto path = base::to_host("\\xlsfile\\" + name);
  // Without an error_code argument this throws when the folder can't be made, so no path is
  // returned then.
  std::filesystem::create_directories(path.parent_path());
  return path.string();
}

std::string note_pdf_name(std::string_view kind, long number) {
  return "CDNOTE-" + base::alltrim(kind) + std::to_string(number) + ".pdf";
}

std::string note_whatsapp_prefix(std::string_view kind, long number) {
  const std::string k = base::alltrim(kind);
  return (k == "D" ? "DNOTE-" : "CDNOTE-") + k + std::to_string(number);
}

// Number zero or an unknown note returns early with `found` false, before tmpbill is touched.
// Otherwise the order matters: the sale type and the party come first, the line totals next, and
// the totals lines after them because they use ttamt and the balance.
note_print note_print_data(table::session& s, const runtime::context& ctx, std::string_view kind_in,
                           long number, const note_print_options& opt) {
  note_print out;
  const std::string kind = base::alltrim(kind_in);
  const bool screen = opt.route == print_action::screen;
  if (number == 0) return out;
  area& note = data::open(s, "srmst");
  // The row number is kept so that srmst can be put back on the note after other code has moved
  // it.
  const uint32_t at = find_note(s, kind, number);
  if (at == 0) return out;
  note.go(at);
  out.found = true;
  auto& vars = out.vars;
  for (auto& [k, v] : note.scatter(true)) vars[k] = v;
  company_values(ctx, vars);

  area& set = data::open(s, "printset");
  set.go_top();
  area& types = data::open(s, "invsetup");
  const std::string sltype = text_of(note, "im_sltype");
  // invsetup has to stay on this row: the packing, tax and caption choices further down read it
  // again.
  types.locate([&](const area& a) { return a.text("sl_code") == sltype; });
  const std::string sc = base::upper(text_of(types, "sc"));
  const bool exempt = is(types, "igst_yn", "E");

  // The party, or the cash sale's own name and address.
  area& acts = data::open(s, "actmst");
  data::set_order(acts, "act_code");
  // Left untrimmed, as the seek below runs with exact on and takes the code at its stored width.
  const std::string party = text_of(note, "im_ccode", trimmed::none);
  // A note booked on the company's own org_cc account is a cash sale.
  const bool cash = base::alltrim(party) == base::alltrim(ctx.company.org_cc);
  {
    table::exact_scope exact(s, true);
    acts.seek(value(party));
  }
  for (auto& [k, v] : acts.scatter(true)) vars[k] = v;  // blanks at eof
  out.email = text_of(acts, "am_email");
  out.mobile = text_of(acts, "am_mobile");
  out.party = text_of(acts, "am_name");
  // The values typed on the note replace those of the account just loaded, so this must follow the
  // scatter. out.party was taken before and keeps the account's name. A blank name or "CASH IN
  // HAND" prints as CASH SALE.
  if (cash) {
    const std::string pty = text_of(note, "im_pty", trimmed::none);
    vars["AM_NAME"] = value(base::alltrim(pty).empty() ? std::string("CASH SALE") : pty);
    vars["AM_ADD1"] = value(text_of(note, "im_ptyad1", trimmed::none));
    vars["AM_ADD2"] = value(text_of(note, "im_ptyad2", trimmed::none));
    vars["AM_TOWN"] = value(text_of(note, "im_ptytown", trimmed::none));
    vars["AM_GSTIN"] = value(text_of(note, "im_ptytin", trimmed::none));
    if (base::upper(base::alltrim(vars["AM_NAME"].text())) == "CASH IN HAND")
      vars["AM_NAME"] = value(std::string("CASH SALE"));
  }

  // The party's balance in the year's books, the note's own voucher included.
  decimal lgrbal;
  if (is(set, "lgrbal", "Y") && !cash)
    lgrbal =
        ledger::balance_of(s, base::alltrim(party), {}, ledger::closing_legs::counted).closing();
  vars["LGRBAL"] = value(lgrbal);

  // The QR picture of the IRN.
  for (const char* v : {"QRFILE", "IRN", "ACK"}) vars[v] = value(std::string());
  if (!text_of(note, "im_irn").empty()) {
    out.qr = qr_picture(ctx, kind, "", std::to_string(number));
    // A failure to make the folder is ignored here, so it does not stop the note from printing.
    std::error_code ec;
    std::filesystem::create_directories(out.qr.parent_path(), ec);
    vars["IRN"] = value(text_of(note, "im_irn"));
    vars["ACK"] = value(text_of(note, "im_irnack"));
    vars["QRFILE"] = value(out.qr.string());
    if (opt.qr) {
      opt.qr();
      // The callback may move srmst, and the totals below still read the note through it.
      note.go(at);
    }
  }

  // Lines, merged by item, rate and description.
  area& tmp = s.select("tmpbill");
  // Rows left from an earlier note would otherwise be merged with this one's by the locate below.
  tmp.zap();
  area& lines = data::open(s, "srdata");
  area& items = data::open(s, "items");
  data::set_order(items, "item_code");
  decimal ttqty, ttamt;
  note_rows(s, lines, kind, number, [&](area& line) {
    // Two lines of one item at rate 100 with quantities 2 and 3 become one row of 5 and 500. If
    // the description column is missing, both sides read blank and item and rate alone decide.
    const bool same = tmp.locate([&](const area& r) {
      return r.text("id_icode", trimmed::right) == line.text("id_icode", trimmed::right) &&
             r.number("id_rate") == line.number("id_rate") &&
             text_of(r, "id_idesc", trimmed::right) == text_of(line, "id_idesc", trimmed::right);
    });
    if (same)
      tmp.replace({{"id_qty", value(tmp.number("id_qty") + line.number("id_qty"))},
                   {"id_amt", value(tmp.number("id_amt") + line.number("id_amt"))}});
    else
      append_row(line, tmp);
    // note_rows() runs with exact off; an item code has to match whole, or a short code could find
    // a longer one.
    table::exact_scope exact(s, true);
    if (items.seek(value(line.text("id_icode", trimmed::none)))) {
      // An item described as "." keeps the name stored on the line. Unit and HSN are filled in
      // only where the line has none, the HSN for the screen route alone.
      if (items.text("item_desc") != ".") set_if(tmp, "id_iname", items.get("item_desc"));
      if (text_of(tmp, "id_unit").empty()) set_if(tmp, "id_unit", items.get("item_unit"));
      if (screen && text_of(tmp, "id_hsn").empty() && items.column("hsn") >= 0)
        set_if(tmp, "id_hsn", items.get("hsn"));
      for (auto [to, from] : {std::pair{"mrp", "item_mrp"}, std::pair{"id_short", "item_short"},
                              std::pair{"id_author", "item_auth"}})
        if (items.column(from) >= 0) set_if(tmp, to, items.get(from));
    }
    // In a merged row the notepad of the last line read replaces the earlier ones.
    if (line.column("id_notpad") >= 0) set_if(tmp, "id_notpad", line.get("id_notpad"));
    ttqty += line.number("id_qty");
    ttamt += line.number("id_amt");
  });
  vars["TTQTY"] = value(ttqty);
  vars["TTAMT"] = value(ttamt);

  // Agent and notes.
  area& agents = data::open(s, "agtmst");
  data::set_order(agents, "agt_code");
  {
    table::exact_scope exact(s, true);
    const std::string ag = text_of(note, "im_agcode", trimmed::none);
    vars["AGTNM"] = value(!base::alltrim(ag).empty() && agents.seek(value(ag))
                              ? agents.text("agt_name", trimmed::none)
                              : std::string());
  }
  vars["NOTEPAD"] =
      value(note.column("im_notpad") >= 0 ? note.get("im_notpad").text() : std::string());
  vars["FLAG"] = value(std::string());
  const std::string form = text_of(note, "im_form", trimmed::none);
  vars["AGFORM"] =
      value(!screen || base::alltrim(form).empty() ? std::string()
                                                   : "Sale Against Form-\"" + form + "\"");

  // Totals lines.
  const bool incl = is(note, "im_incl", "Y");
  // With inclusive prices the first total is the sum of the line amounts, not the stored gross.
  const decimal grs = incl ? ttamt : num_of(note, "im_grs_amt");
  const decimal taxamt = num_of(note, "im_taxamt"), cess = num_of(note, "schg_amt");
  const decimal packing = num_of(note, "im_packing"), tcsamt = num_of(note, "im_tcsamt");
  const decimal net = num_of(note, "im_net_amt");
  const bool pack_taxed = is(types, "pack_tax", "Y");
  // Packing prints in one of two places: above the taxable amount when it is taxed, below the
  // taxes when it is not.
  const bool pack_line = pack_taxed && !packing.is_zero();
  // d sums amounts that stand between total and taxable value, t the taxes. They are used only to
  // decide whether the "Taxable Amount" line is shown.
  const decimal d = num_of(note, "im_dis1amt") + num_of(note, "im_dis2amt") +
                    num_of(note, "im_dis3amt") + (pack_line ? packing : decimal()) +
                    num_of(note, "im_examt") + num_of(note, "im_eduamt");
  const decimal t = taxamt + cess + num_of(note, "im_tax");
  std::vector<std::string> ad;
  auto put_a = [&](const std::string& caption, const decimal& amt) {
    ad.push_back(line_a(caption, amt));
  };
  auto gst_lines = [&] {
    if (!taxamt.is_zero()) {
      if (sc == "S") {
        // CGST takes the remainder so that the halves add up: 10.05 gives 5.03 SGST and 5.02 CGST.
        const decimal half = round(taxamt.div(2, 10), 2);
        ad.push_back(line_b("SGST AMT : ", half));
        ad.push_back(line_b("CGST AMT : ", taxamt - half));
      } else {
        ad.push_back(line_b("IGST AMT : ", taxamt));
      }
    }
  };
  if (!grs.is_zero()) put_a("TOTAL    ", grs);
  // Each discount takes its caption from printset and its rate and amount from the note. With an
  // amount but no rate, the caption stands without a percentage.
  for (const auto& [nm, rt, amt] : {std::tuple{"fst_discnm", "im_disc1", "im_dis1amt"},
                                    std::tuple{"snd_discnm", "im_disc2", "im_dis2amt"},
                                    std::tuple{"trd_discnm", "im_disc3", "im_dis3amt"}}) {
    if (num_of(note, amt).is_zero()) continue;
    const decimal r = num_of(note, rt);
    put_a(text_of(set, nm) + (r.is_zero() ? std::string() : str(r, 5, 2) + "%"), num_of(note, amt));
  }
  if (!num_of(note, "im_examt").is_zero())
    put_a((is(set, "sertax", "Y") ? "Ser.Tax @ " : "Excise @ ") +
              str(num_of(note, "im_exrt"), 5, 2) + "%",
          num_of(note, "im_examt"));
  if (!num_of(note, "im_eduamt").is_zero())
    put_a("Edu.Cess @ " + str(num_of(note, "im_edurt"), 5, 2) + "%", num_of(note, "im_eduamt"));
  if (!num_of(note, "im_shamt").is_zero())
    put_a("S&H Cess @ " + str(num_of(note, "im_shrt"), 5, 2) + "%", num_of(note, "im_shamt"));
  if (pack_line) put_a(screen ? text_of(types, "pck_prn") : "Add Packing ", packing);
  // On screen any non-zero d brings this line; on paper d must be positive. Without tax it is left
  // out on both routes.
  if (!incl && (screen ? !d.is_zero() : d.sign() > 0) && !t.is_zero()) {
    ad.push_back(line_s());
    put_a("Taxable Amount", num_of(note, "im_txb_amt"));
  }
  if (!incl && !exempt) gst_lines();
  // Cess on an exempt sale type still shows on screen but not on paper.
  if (!incl && !cess.is_zero() && (screen || !exempt)) ad.push_back(line_b("CESS AMT : ", cess));
  // The screen shows TCS above the net amount with a three-decimal rate, the print route below it
  // with two.
  if (screen && !tcsamt.is_zero())
    put_a("TCS @ " + str(num_of(note, "im_tcsrt"), 6, 3) + "%", tcsamt);
  if (!pack_taxed && !packing.is_zero()) put_a(text_of(types, "pck_prn"), packing);
  if (!num_of(note, "im_postage").is_zero())
    put_a(text_of(types, "post_prn"), num_of(note, "im_postage"));
  if (!num_of(note, "im_frtamt").is_zero())
    put_a(text_of(types, "foc_prn"), num_of(note, "im_frtamt"));
  if (!incl && !num_of(note, "im_ro").is_zero())
    put_a(text_of(types, "ro_prn"), num_of(note, "im_ro"));
  ad.push_back(line_s());
  put_a("NET AMOUNT ", net);
  ad.push_back(line_s());
  // Inclusive prices already contain the tax, so the taxable amount and the taxes follow the net
  // amount as a breakdown. The line is dropped only when d is non-zero and there is no tax.
  if (incl && !(!d.is_zero() && t.is_zero())) put_a("Taxable Amount", num_of(note, "im_txb_amt"));
  if (incl && !exempt) {
    gst_lines();
    if (!cess.is_zero()) ad.push_back(line_b("CESS AMT : ", cess));
  }
  if (!screen && !tcsamt.is_zero())
    put_a("TCS @ " + str(num_of(note, "im_tcsrt"), 5, 2) + "%", tcsamt);
  if (!lgrbal.is_zero()) {
    // lgrbal already contains this note, so its effect is taken back: at 700 Dr, a credit note of
    // 300 gives 1000 Dr before it, and a debit note of 300 gives 400 Dr.
    const decimal before = kind == "C" ? lgrbal + net : lgrbal - net;
    ad.push_back("Last Bal " + balance_text(before));
    ad.push_back((screen ? "NET  Bal " : "Ledger Bal ") + balance_text(lgrbal));
  }
  // This only lengthens the list; more than 16 lines are all kept, and ADCOUNT carries the real
  // number.
  if (ad.size() < 16) ad.resize(16, blanks(35));
  out.ad = std::move(ad);

  // HSN summary over the note's own rows. The split halves a line's tax as
  // SGST = ROUND(tax / 2, 2) and CGST the rest, so the two add up to it.
  const bool inter = sc == "O" || sc == "C";
  const bool split = sc == "S";
  const bool backed = is(types, "incl_tax", "Y");
  out.ad2.assign(100, blanks(100));
  out.ad2[0] = inter ? "HSN             TAXABLE    IGST %    IGST AMOUNT  "
                     : "HSN            TAXABLE   SGST%     AMOUNT     CGST%     AMOUNT ";
  std::vector<hsn_row> rows;
  note_rows(s, lines, kind, number, [&](area& line) {
    std::string hsn = text_of(line, "id_hsn");
    // A line without its own HSN takes the item's, under exact matching as in the first pass.
    if (hsn.empty()) {
      table::exact_scope exact(s, true);
      if (items.seek(value(line.text("id_icode", trimmed::none)))) hsn = text_of(items, "hsn");
    }
    const decimal rate = line.number("id_tax"), tax = num_of(line, "id_taxamt");
    hsn_row x{hsn, line.number("id_qty"), line.number("id_amt"), {}, {}, {}, {}, {}, {}};
    // Takes the tax out of an inclusive amount: 118 at 18 % gives 118 * 100 / 118 = 100.00.
    if (backed) x.amt = round((x.amt * decimal(100)).div(decimal(100) + rate, 10), 2);
    if (split) {
      x.sgrt = x.cgrt = rate.div(2, 3);
      if (backed) {
        // Here the tax is worked out anew from the taxable amount, each half on its own: 100.00 at
        // 18 % gives 9.00 and 9.00. The stored line tax is not used.
        x.sgamt = x.cgamt = round((x.amt * rate.div(2, 10)).div(100, 10), 2);
      } else {
        x.sgamt = round(tax.div(2, 10), 2);
        x.cgamt = tax - x.sgamt;
      }
    } else {
      x.igrt = rate;
      x.igamt = backed ? round((x.amt * rate).div(100, 10), 2) : tax;
    }
    hsn_row* r = nullptr;
    // The rates belong to the key, so one HSN sold at 5 % and at 18 % gives two groups. Groups
    // keep the order in which their first lines appear.
    for (auto& y : rows)
      if (y.hsn == x.hsn && y.sgrt == x.sgrt && y.cgrt == x.cgrt && y.igrt == x.igrt) r = &y;
    if (!r) {
      rows.push_back(x);
      // Leaves the body for this line only; note_rows() goes on with the next.
      return;
    }
    r->qty += x.qty, r->amt += x.amt, r->sgamt += x.sgamt, r->cgamt += x.cgamt, r->igamt += x.igamt;
  });
  area& sum = s.create_cursor("billsum", billsum_layout());
  decimal t_amt, t_sg, t_cg, t_ig;
  size_t used = 1;
  for (const auto& r : rows) {
    sum.append({{"it_hsn", value(r.hsn)},
                {"qty", value(r.qty)},
                {"amt", value(r.amt)},
                {"sgrt", value(r.sgrt)},
                {"sgamt", value(r.sgamt)},
                {"cgrt", value(r.cgrt)},
                {"cgamt", value(r.cgamt)},
                {"igrt", value(r.igrt)},
                {"igamt", value(r.igamt)}});
    t_amt += r.amt, t_sg += r.sgamt, t_cg += r.cgamt, t_ig += r.igamt;
    // At most 89 groups get a text line, so the separator and the total still fit into the 100.
    // Groups beyond that still go into billsum and the totals.
    if (used < 90) out.ad2[used++] = hsn_line(r, inter);
  }
  sum.go_top();
  out.ad2[used++] = std::string(62, '=');
  std::string total = base::padr("TOTAL--->", 10) + " " + str(t_amt, 12, 2);
  // The 13 blanks stand for hsn_line()'s gap of 5, rate of 5 and gap of 3, which puts the IGST
  // total under its column.
  if (inter)
    total += blanks(13) + str(t_ig, 12, 2);
  else
    total += blanks(3) + (t_sg.is_zero() ? blanks(15) : blanks(5) + str(t_sg, 10, 2)) + blanks(2) +
             (t_cg.is_zero() ? blanks(15) : blanks(9) + str(t_cg, 10, 2));
  out.ad2[used] = total;
  vars["TTXB1"] = value(t_amt);
  vars["TSGAMT1"] = value(t_sg);
  vars["TCGAMT1"] = value(t_cg);
  vars["TIGAMT1"] = value(t_ig);

  vars["RUPEES"] = value(common::conv(net));
  for (size_t i = 0; i < out.ad.size(); ++i) vars["AD_" + std::to_string(i + 1)] = value(out.ad[i]);
  // Every used line as one text each, for layouts that print them all.
  auto joined = [](const std::vector<std::string>& lines) {
    std::string all;
    // Only trailing blanks are cut, since the leading ones align the captions and amounts.
    for (const auto& l : lines)
      if (!base::alltrim(l).empty()) all += (all.empty() ? "" : "\n") + base::rtrim(l);
    return all;
  };
  vars["ADTEXT"] = value(joined(out.ad));
  vars["AD2TEXT"] = value(joined(out.ad2));
  vars["ADCOUNT"] = value(decimal(static_cast<long long>(out.ad.size())));
  for (size_t i = 0; i < out.ad2.size(); ++i)
    vars["AD2_" + std::to_string(i + 1)] = value(out.ad2[i]);

  note.go(at);
  tmp.go_top();
  s.select("tmpbill");
  return out;
}

}  // namespace vemo::gst::notes
