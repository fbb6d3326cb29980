/*
 * Turns the open bills already gathered in tmpdr into report documents. Both public functions
 * start from the company's variables, add their own and pass the input to one runner, which loads
 * the layout and leaves tmpdr on its first row. tmpdr has to exist beforehand, since nothing here
 * builds it.
 */
#include "ledger/books/forms/bills_out.h"

#include "base/failure.h"
#include "base/text.h"
#include "platform/report_layout.h"

namespace vemo::ledger::books {

namespace {

// Trailing blanks are cut, so a name kept as "ABC   " reaches the layout as "ABC". The input holds
// a pointer to tmpdr, which must stay open until the report has run.
platform::report_input company_input(table::session& s, const runtime::context& ctx) {
  const auto& c = ctx.company;
  platform::report_input in;
  in.cursor = &s.select("tmpdr");
  for (const auto& [n, v] : {std::pair{"org_name", &c.org_name}, {"org_add1", &c.org_add1},
                             {"org_add2", &c.org_add2}, {"org_add3", &c.org_add3},
                             {"org_ph1", &c.org_ph1}, {"org_ph2", &c.org_ph2}})
    in.variables[n] = table::value(base::rtrim(*v));
  return in;
}

// A missing layout throws before the cursor moves. The second go_top brings tmpdr back from
// wherever the report left it.
platform::report_document run(const std::string& layout, platform::report_input& in) {
  auto file = platform::find_layout(platform::layout_folder(), layout);
  if (!file) throw base::failure("The report layout " + layout + " is not in the layouts folder");
  in.cursor->go_top();
  platform::report_document doc = platform::run_report(platform::report_layout::load(*file), in);
  in.cursor->go_top();
  return doc;
}

}  // namespace

platform::report_document bills_document(table::session& s, const runtime::context& ctx,
                                         const std::string& layout, const payrec_options& o,
                                         const std::string& actnm) {
  platform::report_input in = company_input(s, ctx);
  in.variables["tdt"] = table::value(o.as_on);
  in.variables["pdays"] = table::value(o.days);
  in.variables["actcd"] = table::value(o.actcd);
  in.variables["actnm"] = table::value(actnm);
  in.variables["citynm"] = table::value(base::rtrim(o.citynm));
  return run(layout, in);
}

platform::report_document letters_document(table::session& s, const runtime::context& ctx,
                                           const base::date& ltrdt, const base::date& tdt,
                                           int pdays) {
  // Done before company_input, so that its select of tmpdr comes after the work on rem_ltr.
  open_rem_ltr(s).go_top();
  platform::report_input in = company_input(s, ctx);
  in.variables["ltrdt"] = table::value(ltrdt);
  in.variables["tdt"] = table::value(tdt);
  in.variables["pdays"] = table::value(pdays);
  return run("pay_rem", in);
}

}  // namespace vemo::ledger::books
