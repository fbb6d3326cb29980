/*
 * Builds the settings and callbacks that turn the general sale list into the VAT one. The
 * callbacks run later, from the list, and read the bill kind, series and print settings at that
 * moment rather than when the flavour is built. They hold the session by reference, so it must
 * outlive the flavour.
 */
#include "vat/bills/forms/salelist.h"

#include "base/text.h"
#include "data/settings.h"
#include "platform/forms/program.h"
#include "vat/bills/delete.h"
#include "vat/names.h"

namespace vemo::vat {

// Kind "V" and any kind not named here fall through to the VAT heading.
std::string salelist_title(std::string_view kind) {
  if (kind == "R") return "RETAIL INVOICE LIST";
  if (kind == "S") return "SERVICE INVOICE LIST";
  if (kind == "C") return "COUNTER SALE LIST";
  if (kind == "E") return "EXPORT INVOICE LIST";
  return "VAT INVOICE LIST";
}

gst::list_flavour vat_list(table::session& s) {
  gst::list_flavour f;
  f.title = salelist_title;
  f.vat_columns = true;
  f.layout = "salelist";
  f.delete_name = std::string(names::delinv.text);
  f.bulk_pdf = std::string(names::bulkpdf.text);
  f.delmul_with_delete = true;
  f.bulk_delete = "bulkdel";
  f.workbooks = false;
  f.item_row_bill = true;
  f.refill_after_refusal = false;
  // Shift+F1: each bill of the run through the single delete's checks.
  f.delete_range = [&s](platform::program& p, QWidget*, long from, long to) {
    return delete_run(s, p.ctx(), p.msg(), base::alltrim(p.ctx().doc.vr),
                      base::padr(p.ctx().doc.invsr, 1), from, to, delete_posting(s, p.ctx()));
  };
  // With `mul_tax` "N" and style "3", print1 opens and then print2. With "Y" and style "1", one
  // dialog opens: print1 for kind "E", otherwise print2.
  f.print = [&s](platform::program& p, QWidget* caller) {
    // A dialog that isn't registered is passed over without a message.
    auto open = [&](const auto& n) {
      if (p.forms().has(n)) p.forms().open(n, caller);
    };
    auto setting = [&](const char* c) {
      return base::upper(base::alltrim(data::setting(s, "printset", c)));
    };
    const bool multi = setting("mul_tax") == "Y";
    if (!multi) open(names::print1);
    const std::string st = setting("prnstyle");
    if (st == "2" || st == "3" || st == "4")
      open(names::print2);
    else if (multi)
      open(base::alltrim(p.ctx().doc.vr) == "E" ? names::print1 : names::print2);
  };
  return f;
}

}  // namespace vemo::vat
