/*
 * Asks for a cheque number and searches chqdet for it when the field is left. A hit closes the
 * form as accepted, a miss keeps the user in the field, and Close rejects.
 */
#include "entry/forms/findchq.h"

#include <QGridLayout>
#include <QLabel>

#include "base/text.h"
#include "data/open.h"
#include "entry/findchq.h"

namespace vemo::entry {

findchq::findchq(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s) {
  setModal(true);
  setWindowTitle("Find By Cheque No.");
  auto* lay = new QGridLayout(this);
  number = new QLineEdit("0", this);
  close = new QPushButton("Close", this);
  lay->addWidget(new QLabel("Cheque No.", this), 0, 0);
  lay->addWidget(number, 0, 1);
  lay->addWidget(close, 1, 1);
  set_cancel(close);
  on_click(close, [this] { reject(); });
  field(number, {.valid =
                     [this](Qt::Key) {
                       const long long no =
                           base::decimal::val(base::alltrim(number->text().toStdString())).to_ll();
                       // Zero, the starting value, means no search, so the field can be left
                       // without a message.
                       if (no == 0) return true;
                       // The caller gets its result through the position of chqdet in the session,
                       // not through a return value.
                       if (find_cheque(data::open(s_, "chqdet"), no)) {
                         accept();
                         return true;
                       }
                       msg().box(cheque_not_found, "", runtime::buttons::ok);
                       return false;
                     },
                 .skip_valid_on_escape = true});
}

}  // namespace vemo::entry
