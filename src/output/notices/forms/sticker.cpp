#include "output/notices/forms/sticker.h"

#include <QFontDatabase>
#include <algorithm>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "output/names.h"
#include "output/notices/envelopes.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "ui_sticker.h"

namespace vemo::output::notices {

namespace {

using base::alltrim;
using table::value;

std::string trimmed(const table::area& a, const char* col) { return alltrim(a.get(col).text()); }

const char* const switches[] = {"self_add", "env_phone", "env_view"};

}  // namespace

sticker::sticker(platform::program& prog, table::session& s, report_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::sticker>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // The switches are added to setup when an older company lacks them.
  if (s_.used("setup")) s_.close("setup");
  for (const char* c : switches) data::add_column(s_, "setup", {c, 'C', 1});
  data::open(s_, "items");
  table::area& st = data::open(s_, "setup");
  st.go_top();
  auto yes = [&](const char* c) { return !st.eof() && trimmed(st, c) == "Y"; };
  u.self_add->setChecked(yes("self_add"));
  u.env_phone->setChecked(yes("env_phone"));
  u.env_view->setChecked(yes("env_view"));

  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_name");
  u.accounts->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  act.scan([&](table::area& a) {
    const std::string type = trimmed(a, "am_type");
    if (type != "1004" && type != "0602") return;
    u.accounts->addItem(platform::shown(
        base::padr(trimmed(a, "am_name"), 35) + " | " + base::padr(trimmed(a, "am_town"), 25), a));
    recnos_.push_back(a.recno());
  });
  if (!recnos_.empty()) {
    u.accounts->setCurrentRow(0);
    act.go(recnos_.front());
  }
  on(u.accounts, &QListWidget::currentRowChanged, [this](int row) {
    if (row >= 0 && static_cast<size_t>(row) < recnos_.size())
      s_.select("actmst").go(recnos_[static_cast<size_t>(row)]);
  });
  on(u.accounts, &QListWidget::itemActivated, [this](QListWidgetItem*) { print_account(); });
  platform::upper_as_typed(u.tophead);
  field(u.tophead, {[this](Qt::Key) {
                      if (ui_->tophead->text().trimmed() == "+") transport_list();
                      return true;
                    },
                    {},
                    true});
  on_click(u.list, [this] { party_list(); });
  on_click(u.f1label, [this] { party_list(); });
  bind(QKeyCombination(Qt::Key_F1), [this] { party_list(); });
  on_click(u.other, [this] { enable_free_lines(); });
  on_click(u.preview, [this] { print_free(); });
  on_click(u.close, [this] { close_form(); });
  set_cancel(u.close);
}

sticker::~sticker() = default;

void sticker::enable_free_lines() {
  auto& u = *ui_;
  for (QLineEdit* l :
       {u.line1, u.line2, u.line3, u.line4, u.line5, u.line6, u.line7, u.line8, u.line9, u.line10})
    l->setEnabled(true);
  u.preview->setEnabled(true);
  u.line1->setFocus();
}

void sticker::print_account() {
  const int row = ui_->accounts->currentRow();
  if (row < 0 || static_cast<size_t>(row) >= recnos_.size()) return;
  table::area& act = s_.select("actmst");
  act.go(recnos_[static_cast<size_t>(row)]);
  output(recipient_lines(act, ui_->cors->isChecked(), ui_->env_phone->isChecked()),
         trimmed(act, "am_cont"), true);
}

void sticker::print_free() {
  auto& u = *ui_;
  std::vector<std::string> typed;
  for (QLineEdit* l :
       {u.line1, u.line2, u.line3, u.line4, u.line5, u.line6, u.line7, u.line8, u.line9, u.line10})
    typed.push_back(l->text().toStdString());
  // Typed lines never go to the custom layout.
  output(free_lines(typed), {}, u.line1->text().trimmed().isEmpty());
}

void sticker::output(const std::vector<std::string>& ad, const std::string& contper, bool custom) {
  auto& u = *ui_;
  const bool self = u.self_add->isChecked();
  const std::vector<std::string> ad1 =
      self ? sender_lines(ctx().company) : std::vector<std::string>{};
  const std::string folder = platform::layout_folder();
  const auto file = envelope_layout(folder, u.large->isChecked(), custom);
  if (!file) throw std::runtime_error("Report layout envelop is not found in " + folder);
  const platform::report_layout layout = platform::report_layout::load(*file);
  if (s_.used("tmp")) s_.close("tmp");
  table::structure st;
  st.add("c", 'C', 1);
  table::area& tmp = s_.create_cursor("tmp", st);
  tmp.append({{"c", value("1")}});
  tmp.go_top();
  platform::report_input in;
  in.cursor = &tmp;
  for (auto& [k, v] : envelope_variables(u.tophead->text().toStdString(), u.env_phone->isChecked(),
                                         self, contper, ad, ad1))
    in.variables[k] = value(v);
  const platform::report_document doc = platform::run_report(layout, in);
  if (u.env_view->isChecked())
    out_.preview(doc, "Envelop");
  else
    out_.print(doc);
}

void sticker::party_list() {
  table::area& act = s_.select("actmst");
  act.go_top();
  prog().forms().open(names::actlst, this, std::string());
  const std::string name = act.eof() ? std::string() : trimmed(act, "am_name");
  auto& list = *ui_->accounts;
  int found = -1;
  if (name.empty()) {
    found = list.count() > 0 ? 0 : -1;
  } else {
    for (int i = 0; i < list.count() && found < 0; ++i)
      if (list.item(i)->text().startsWith(platform::shown(name, act))) found = i;
  }
  if (found >= 0) {
    list.setCurrentRow(found);
    list.scrollToItem(list.item(found), QAbstractItemView::PositionAtTop);
  }
  list.setFocus();
}

void sticker::transport_list() {
  ui_->tophead->clear();
  table::area* tpt = data::open_if_exists(s_, "tpt_mast");
  if (!tpt) return;
  std::vector<std::string> names;
  tpt->scan([&](table::area& a) {
    const std::string n = trimmed(a, "tpt_name");
    if (!n.empty()) names.push_back(n);
  });
  std::sort(names.begin(), names.end());
  if (s_.used("tmptpt")) s_.close("tmptpt");
  table::structure st;
  st.add("tpt_name", 'C', 40);
  table::area& tmp = s_.create_cursor("tmptpt", st);
  std::vector<platform::choice> rows;
  for (const auto& n : names) {
    tmp.append({{"tpt_name", value(n)}});
    rows.push_back({platform::shown(n, *tpt)});
  }
  if (rows.empty()) return;
  platform::choice_list list(prog(), "Transport Name ", rows, 0, this);
  if (const auto chosen = list.choose())
    ui_->tophead->setText(rows[static_cast<size_t>(*chosen)].text);
}

void sticker::close_form() {
  table::area& st = data::open(s_, "setup");
  st.go_top();
  if (!st.eof()) {
    auto yn = [](bool b) { return value(b ? "Y" : "N"); };
    st.replace({{"self_add", yn(ui_->self_add->isChecked())},
                {"env_phone", yn(ui_->env_phone->isChecked())},
                {"env_view", yn(ui_->env_view->isChecked())}});
    st.flush();
  }
  close();
}

}  // namespace vemo::output::notices
