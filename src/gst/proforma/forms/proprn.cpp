/*
 * Sets up the shared print form gprint1 for proformas: its options, the tables it works on and
 * their starting records. The registered factory builds it on the session of the services, which
 * must outlive the registration.
 */
#include "gst/proforma/forms/proprn.h"

#include "data/open.h"
#include "gst/forms/register.h"
#include "gst/names.h"

namespace vemo::gst::proforma {

print_source pro_print_source() {
  print_source src;
  src.title = "Print Proforma";
  src.rules = pro_rules();
  src.pdf_prefix.clear();
  src.subject_prefix.clear();
  src.pdf_from_caller = false;
  src.pdf_notice = false;
  src.sheet_button = false;
  return src;
}

gprint1* make_proprn(platform::program& prog, table::session& s, print_outputs out,
                     QWidget* parent) {
  for (const char* t : {"saleret", "saletrn", "actmst", "vou_trn", "items", "grp_mst", "agtmst",
                        "printset", "invsetup"})
    data::open(s, t);
  table::area& sr = s.select("saleret");
  const std::string type = sr.eof() ? std::string() : sr.text("im_sltype");
  table::area& types = s.select("invsetup");
  // An empty type matches no record. Without a match invsetup is moved past its last record to
  // eof; an empty table is there already.
  if (!types.locate(
          [&](const table::area& a) { return !type.empty() && a.text("sl_code") == type; })) {
    types.go_bottom();
    if (!types.eof()) types.skip();
  }
  // Opening and searching the other tables changed the selected area, so saleret is selected again
  // before the form is built.
  s.select("saleret");
  return new gprint1(prog, s, std::move(out), pro_print_source(), parent);
}

void register_proprn(platform::program& prog, platform::services& sv) {
  prog.forms().add_form(names::proprn, [&sv](platform::program& p) {
    return make_proprn(p, sv.session, platform_outputs(sv));
  });
}

}  // namespace vemo::gst::proforma
