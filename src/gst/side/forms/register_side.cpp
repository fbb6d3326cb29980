#include "gst/side/forms/register_side.h"

#include "common/names.h"
#include "data/open.h"
#include "gst/names.h"
#include "gst/side/forms/challan_forms.h"
#include "gst/side/forms/copy_forms.h"
#include "gst/side/forms/party_forms.h"
#include "gst/side/forms/retinv.h"
#include "gst/side/forms/tptinfo.h"

namespace vemo::gst::side {

void register_side(platform::program& prog, table::session& s, doc_outputs out) {
  // Each works on the bill it gives back, a copy of the one it is opened on.
  prog.forms().add_form(names::tptinfo,
                        [&s](platform::program& p, const sale_bill& in, sale_bill& out) {
                          out = in;
                          return new tptinfo(p, s, out);
                        });
  prog.forms().add_form(names::expinfo,
                        [&s](platform::program& p, const sale_bill& in, sale_bill& out) {
                          out = in;
                          return new expinfo(p, s, out);
                        });
  prog.forms().add_form(names::custinfo,
                        [&s](platform::program& p, const sale_bill& in, sale_bill& out) {
                          out = in;
                          return new custinfo(p, s, out);
                        });
  // Ctrl+C in the lines: the copy form on a new line only.
  prog.forms().add_routine(names::copyinv, [&s](platform::program& p, QWidget* caller) {
    table::area& tmp = data::open(s, "tmpbill");
    if (!tmp.eof() && !tmp.get("id_qty").number().is_zero()) {
      p.msg().alert("Use Copy Command in New Line");
      return;
    }
    copyinv f(p, s, caller);
    f.launch();
    s.select("tmpbill");
  });
  prog.forms().add_form(names::chlimport, [&s](platform::program& p, const std::string& party) {
    return new chlimport(p, s, party);
  });
  // The challan print of the challan list and the purchase order look-up.
  prog.forms().add_form(names::chldet,
                        [&s, out](platform::program& p) { return new chldet(p, s, out); });
  prog.forms().add_form(names::findinvp,
                        [&s](platform::program& p) { return new findinvp(p, s); });
  prog.forms().add_form(common::names::notepad1,
                        [&s](platform::program& p) { return new notepad1(p, s); });
  // Ctrl+R: the goods return of the bill shown.
  prog.forms().add_form(names::retinv, [&s](platform::program& p) { return new retinv(p, s); });
  register_documents(prog, s, std::move(out));
}

}  // namespace vemo::gst::side
