#pragma once
// `crprint`, "GST Credit Note Print" / "GST Debit Note Print": one sale-side note
// of kind ctx.doc.vr through the layout gstcr (gstcr1 when present) to the
// preview, the printer in a range of copies, a PDF, the mail composer or WhatsApp.
// Opens on the note srmst stands on; each press looks the number up again and
// takes the values from note_print_data(). Modal; Esc is "Close".
//
// PDFs go to \xlsfile\ as "CDNOTE-C12.pdf"; WhatsApp writes its own
// "CDNOTE-C12-<party>.pdf" (DNOTE- for a debit note) through the `whatsapp` routine.
#include <memory>
#include <string>

#include "gst/notes/print.h"
#include "gst/print/forms/gprint1.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class crprint;
}

namespace vemo::gst::notes {

class crprint : public platform::form {
  Q_OBJECT
 public:
  crprint(platform::program& prog, table::session& s, print_outputs out, QWidget* parent = nullptr);
  ~crprint() override;
  Ui::crprint& ui() { return *ui_; }

  void screen();
  void print();

 private:
  // The note of the number box; false when the press is to end (nothing typed,
  // or the note missing, said).
  bool prepare(print_action route, note_print& p);
  platform::report_document run(const note_print& p, const std::string& copy);

  table::session& s_;
  print_outputs out_;
  std::unique_ptr<Ui::crprint> ui_;
  std::string vr_;
};

}  // namespace vemo::gst::notes
