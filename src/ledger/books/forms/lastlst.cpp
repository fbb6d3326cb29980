/*
 * Shows a searchable account list with marks, warning colours and a panel of details for the
 * highlighted account. The base form supplies the table, the list and the search; this code adds a
 * row model that computes some of the columns, the details() override and the marking command.
 * Marks live in marks_, which the row model reads by reference, so sel_comp() only has to toggle a
 * mark and refresh the model.
 */
#include "ledger/books/forms/lastlst.h"

#include <QBrush>
#include <QHeaderView>

#include "base/text.h"
#include "data/settings.h"
#include "ledger/books/names.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/table_text.h"
#include "ui_lastlst.h"

namespace vemo::ledger::books {

using table::value;

namespace {

// The grid's rows: the list's marks, the balance without sign (blank at zero)
// and its colour.
class lastlst_rows : public platform::area_rows {
 public:
  lastlst_rows(table::area& a, std::function<const std::vector<uint32_t>&()> rows,
               const list_marks& marks)
      : area_rows(a, std::move(rows)), marks_(marks) {}

  QString text(int row, const QString& field) const override {
    // Marks are looked up by record number, not by row, so they stay with their account when the
    // visible rows change.
    if (field == "select") return marks_.marked(recno(row)) ? "Y" : "";
    if (field == "balance") {
      const value v = safe(row, "am_clbal");
      // A missing, non-numeric or zero balance is blank. Otherwise the sign is dropped, so -250
      // reads 250.00 and the side has to be taken from the DC column.
      if (v.type() != value::kind::number || v.number().is_zero()) return {};
      return QString::fromStdString(base::abs(v.number()).str(2));
    }
    const QString t = area_rows::text(row, field);
    return field == "am_bank" ? t.trimmed() : t;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // The colour role is answered completely here; the base model is never asked for it, and cells
    // that give no warning get an empty variant.
    if (role == Qt::ForegroundRole && index.isValid()) {
      const QString f = column(index.column()).field;
      if ((f == "balance" || f == "am_cldc") && warns(index.row())) return QBrush(Qt::red);
      return {};
    }
    return area_rows::data(index, role);
  }

 private:
  value safe(int row, const char* field) const {
    // A column that cannot be read yields an empty value, so painting the list goes on with a
    // blank or uncoloured cell instead of throwing.
    try {
      return value_at(row, field);
    } catch (const table::table_error&) {
      return {};
    }
  }
  bool warns(int row) const {
    const value v = safe(row, "am_clbal");
    if (v.type() != value::kind::number) return false;
    const value t = safe(row, "am_type");
    const std::string type = t.type() == value::kind::text ? base::alltrim(t.text()) : "";
    // The two types warn on opposite signs, and zero counts for 1004 only. A balance of 150 is red
    // under 0602 and plain under 1004. At zero a 1004 account is red in the DC column alone,
    // because the balance text is blank.
    return (type == "0602" && v.number().sign() > 0) || (type == "1004" && v.number().sign() <= 0);
  }

  const list_marks& marks_;
};

}  // namespace

lastlst::lastlst(platform::program& prog, table::session& s, const std::string& start_text,
                 QWidget* parent)
    : pick_form(prog, s, {.table = "lactmst", .master = names::actadm}, parent),
      ui_(std::make_unique<Ui::lastlst>()) {
  ui_->setupUi(this);
  // A stored search type replaces the one in the context, and an empty one leaves it alone. This
  // has to happen before open_list(), which takes its mode from the context.
  if (const std::string kept = data::setting(s, "stamp", "srch_type"); !kept.empty())
    ctx().year.srch_type = kept;
  open_list(lastsrch(), common::mode_of(ctx().year.srch_type), base::alltrim(start_text));
  start(std::make_unique<lastlst_rows>(a_, rows(), marks_), ui_->list, ui_->search, ui_->master,
        ui_->exit,
        {{"", "select", false, 2},
         {"CODE", "am_code", false, 5},
         {"Short", "am_bank", false, 8},
         {"ACCOUNT NAME", "am_name", false, 40},
         {"TOWN", "am_town", false, 15},
         {"TIN", "am_tin", false, 15},
         {"BALANCE", "balance", false, 12},
         {"DC", "am_cldc", false, 3}},
        3);
  ui_->list->verticalHeader()->hide();
  mode_buttons(ui_->random, ui_->sequential, "srch_type", ctx().year.srch_type);
  bind(QKeyCombination(Qt::AltModifier, Qt::Key_T), [this] { sel_comp(); });
  bind(QKeyCombination(Qt::Key_F6), [this] { open_master(); });
  ready();
}

lastlst::~lastlst() = default;

void lastlst::sel_comp() {
  const int at = list_->current();
  // No row is highlighted, for instance when the list is empty, so there is nothing to index
  // below.
  if (at < 0) return;
  marks_.toggle(list_->rows()[static_cast<std::size_t>(at)]);
  const int last = static_cast<int>(list_->rows().size()) - 1;
  // The highlight stops at the end: with ten rows, marking row 9 gives min(10, 9) and stays on 9.
  list_->highlight(std::min(at + 1, last));
  model_->refresh();
  follow();
}

QString lastlst::detail_text(int line) const {
  // The order of this array is the numbering that callers use, 0 for d_add1 up to 8 for d_short;
  // other numbers give an empty string.
  const QLabel* lines[] = {ui_->d_add1,  ui_->d_add2,   ui_->d_add3,  ui_->d_natu, ui_->d_open,
                           ui_->d_phone, ui_->d_mobile, ui_->d_email, ui_->d_short};
  return line >= 0 && line < 9 ? lines[line]->text() : QString();
}

void lastlst::details() {
  auto column = [this](const char* name) {
    // End of file, an absent column and a value that is not text all become an empty string, so
    // the panel can be filled from a master that lacks some of these columns.
    if (a_.eof() || a_.column(name) < 0) return std::string();
    const value v = a_.get(name);
    return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
  };
  auto shown = [this](const std::string& bytes) { return platform::shown(bytes, a_); };
  std::string open;
  if (!a_.eof() && a_.column("am_obal") >= 0)
    open = base::padl(base::abs(a_.get("am_obal").number()).str(2), 12);
  ui_->d_add1->setText(shown(column("am_add1")));
  ui_->d_add2->setText(shown(column("am_add2")));
  ui_->d_add3->setText(shown(column("am_add3")));
  ui_->d_natu->setText(shown(column("am_natu")));
  ui_->d_open->setText(shown("Opening: " + open + " " + column("am_dc")));
  ui_->d_phone->setText(shown("Phone : " + column("am_ph_no")));
  ui_->d_mobile->setText(shown("Mobile: " + column("am_mobile")));
  ui_->d_email->setText(shown("E-mail: " + column("am_email")));
  ui_->d_short->setText(shown("Short : " + column("am_bank")));
}

}  // namespace vemo::ledger::books
