/*
 * Enters the print dialog and five tool routines in the program's form registry under their names,
 * to be opened later by name. The routines that work on tables finish by selecting prmst again,
 * because they move the selection to other areas. Tools that lean on a further form first ask the
 * registry whether it is there.
 */
#include "gst/notes/forms/debit_tools_forms.h"

#include "base/text.h"
#include "gst/names.h"
#include "gst/notes/debit_tools.h"
#include "gst/notes/forms/debprn.h"
#include "gst/notes/print.h"
#include "gst/side/forms/documents_forms.h"
#include "masters/names.h"
#include "output/names.h"

namespace vemo::gst::notes {

// The lambdas hold the session by reference, so it must outlive the registry's use of them; `out`
// is copied into those that need it.
void register_debit_tools(platform::program& prog, table::session& s, const print_outputs& out) {
  auto& r = prog.forms();
  r.add_form(names::debprn, [&s, out](platform::program& p) { return new debprn(p, s, out); });
  // Check Valid HSN over the note's lines.
  r.add_routine(names::debhsn, [&s](platform::program& p, QWidget* caller, const debit_shown&) {
    side::check_hsn(p, caller, s, "purtmp");
    s.select("prmst");
  });
  // Bar Code: the stickers of the lines in the sticker form.
  r.add_routine(names::debbar, [&s](platform::program& p, QWidget* caller, const debit_shown& d) {
    // The sticker lines are prepared before the sticker form opens, and also when that form is not
    // registered.
    debit_stickers(s, d);
    if (p.forms().has(masters::names::barcode)) p.forms().open(masters::names::barcode, caller);
    s.select("prmst");
  });
  // The HSN summary for the back of the note: preview, PDF (shown) or mailed.
  r.add_routine(names::pdebsum,
                [&s, out](platform::program& p, QWidget* caller, const debit_shown&) {
                  const debit_summary sum = debit_hsn_summary(s, p.ctx());
                  // Without the chooser the value stays 1, so the summary goes to the preview. 2
                  // shows the PDF, 3 mails it, and an answer outside 1 to 3, such as 0, ends the
                  // routine.
                  int psf = 1;
                  if (p.forms().has(output::names::psf))
                    psf = p.forms().open(output::names::psf, caller, 1);
                  if (psf < 1 || psf > 3) return;
                  const platform::report_document doc =
                      side::run_layout(p.ctx(), "pdebsum", "", s.select("billsum"), sum.vars);
                  if (psf == 1) {
                    if (out.preview) out.preview(doc, "pdebsum");
                  } else {
                    // Both showing and mailing work from the file, so it is written before the two
                    // part.
                    const std::string path = xls_path("pdebsum.pdf");
                    if (out.pdf) out.pdf(doc, path);
                    if (psf == 2) {
                      if (out.show) out.show(path);
                    } else if (p.forms().has(output::names::sendmail)) {
                      p.forms().open(output::names::sendmail, caller,
                                     output::mail_fields{sum.email, path, sum.subject,
                                                         "Open This file in ADOBE READER"});
                    }
                  }
                  s.select("prmst");
                });
  // Print Voucher: the voucher print on the note's "DN" voucher (0 without one).
  r.add_routine(names::debvou, [&s](platform::program& p, QWidget* caller, const debit_shown&) {
    if (!p.forms().has(entry::names::vouprn1)) return;
    const entry::names::voucher_key k = debit_note_voucher(s);
    p.forms().open(entry::names::vouprn1, caller, k);
    s.select("prmst");
  });
  // Generate QR-Code: the picture of the IRN box by the QR layer.
  r.add_routine(names::debqr, [](platform::program& p, QWidget* caller, const debit_shown& d) {
    // An IRN of blanks alone counts as empty: the message appears and no picture is written.
    if (base::alltrim(d.irn).empty()) {
      p.msg().box(irn_empty, "", runtime::buttons::ok);
      return;
    }
    if (!p.forms().has(names::qrpng)) return;
    // write_debit_qr() supplies the text and the file name, and the callback has the qrpng routine
    // draw them.
    write_debit_qr(p.ctx(), d, [&](const std::string& text, const std::filesystem::path& file) {
      p.forms().open(names::qrpng, caller, names::qr_job{text, file, debit_qr_pixels});
    });
    p.msg().box(qr_made, "", runtime::buttons::ok);
  });
}

}  // namespace vemo::gst::notes
