#include "edocs/forms/register.h"

#include "edocs/einvoice/forms/einv.h"
#include "edocs/einvoice/forms/einvapi.h"
#include "edocs/einvoice/forms/qr_png.h"
#include "edocs/einvoice/qr.h"
#include "edocs/eway/forms/eway.h"
#include "edocs/eway/forms/bulkeway.h"
#include "edocs/eway/forms/chlapi.h"
#include "edocs/eway/forms/ewayapi.h"
#include "edocs/eway/forms/ewaycr.h"
#include "edocs/eway/forms/ewaydeb.h"
#include "edocs/eway/forms/ewaychl.h"
#include "edocs/list/forms/einvrep.h"
#include "platform/forms/report_paint.h"

#include <QUrl>
#include "edocs/names.h"
#include "gst/names.h"

namespace vemo::edocs {

void register_names(platform::program& prog, platform::services& sv) {
  auto& r = prog.forms();
  // QR pictures of the IRN, over the open billmst and srmst.
  r.add_routine(names::myirn, [&sv](platform::program& p, QWidget*) {
    myirn(sv.session.select("billmst"), p.ctx(), write_qr_png);
  });
  r.add_routine(names::myirn1, [&sv](platform::program& p, QWidget*) {
    myirn1(sv.session.select("srmst"), p.ctx(), write_qr_png);
  });
  // The QR picture of a text, for the documents that make their own (purchase notes).
  r.add_routine(gst::names::qrpng, [](platform::program&, QWidget*, const gst::names::qr_job& j) {
    write_qr_png(encode_qr(j.text), j.file, j.pixels);
  });
  // E-invoice of the sale bill current in billmst.
  r.add_form(names::einv, [&sv](platform::program& p) { return new einv(p, sv); });
  r.add_form(names::einvapi,
             [&sv](platform::program& p, const int& ewayin) { return new einvapi(p, sv, ewayin); });
  // E-invoice of the sale note current in srmst.
  r.add_form(names::einvcr,
             [&sv](platform::program& p) { return new einv(p, sv, doc_kind::note); });
  r.add_form(names::crapi, [&sv](platform::program& p, const int& ewayin) {
    return new einvapi(p, sv, doc_kind::note, ewayin);
  });
  // E-way bill of the sale invoice current in billmst.
  r.add_form(names::eway, [&sv](platform::program& p) { return new eway(p, sv); });
  r.add_form(names::ewayapi, [&sv](platform::program& p) { return new ewayapi(p, sv); });
  // E-way bill of the sale note current in srmst.
  r.add_form(names::ewaycr, [&sv](platform::program& p) { return new ewaycr(p, sv); });
  r.add_form(names::cndnapi,
             [&sv](platform::program& p) { return new ewayapi(p, sv, eway_doc::sale_note); });
  // E-way bill of the purchase debit note current in prmst.
  r.add_form(names::ewaydeb, [&sv](platform::program& p) { return new ewaydeb(p, sv); });
  r.add_form(names::pnoteapi,
             [&sv](platform::program& p) { return new ewayapi(p, sv, eway_doc::purchase_note); });
  // E-way bill of the challan current in chlmst.
  r.add_form(names::ewaychl, [&sv](platform::program& p) { return new ewaychl(p, sv); });
  r.add_form(names::chlapi, [&sv](platform::program& p) { return new chlapi(p, sv); });
  // The bulk e-way selection of the GST menu.
  r.add_form(names::bulkeway, [&sv](platform::program& p) { return new bulkeway(p, sv.session); });
  // The e-invoice list of the billing menu.
  r.add_form(names::einvrep, [&sv](platform::program& p) {
    gst::print_outputs out;
    out.pdf = [](const platform::report_document& d, const std::string& f) {
      platform::write_report_pdf(d, f);
    };
    out.preview = [](const platform::report_document& d, const std::string& title) {
      platform::preview_report(d, title);
    };
    out.show = [&sv](const std::string& f) {
      if (sv.host.open_url)
        sv.host.open_url(QUrl::fromLocalFile(QString::fromStdString(f)).toString().toStdString());
    };
    return new einvrep_form(p, sv.session, out);
  });
}

}  // namespace vemo::edocs
