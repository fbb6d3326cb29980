#pragma once
// `roform` "Release Order": the advertisement release orders (orders/release/
// store.h), one at a time: Add, Edit, Next, Prior, Delete, Find (`rofind`), Print
// (`roprint`) and Exit while viewing, Save and Cancel while adding or editing.
#include <QLineEdit>
#include <array>
#include <cstdint>
#include <memory>

#include "gst/print/forms/gprint1.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class roform;
class rofind;
class roprint;
}  // namespace Ui

namespace vemo::orders::release {

class roform : public platform::form {
  Q_OBJECT
 public:
  roform(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~roform() override;
  Ui::roform& ui() { return *ui_; }

  void add();
  void edit();
  void save();
  void cancel();
  void next();
  void prior();
  void remove();
  void find();
  void print();

  bool num_left();
  bool date_left();
  bool required_left(QLineEdit* box, const char* message);

  // robtn: 0 viewing, 1 adding, 2 editing.
  int mode() const { return mode_; }
  // The record shown, 0 for none.
  uint32_t shown() const { return rec_; }

 private:
  // Shows release order `rec` (0: empty fields).
  void display(uint32_t rec);
  // The order saleret stands on, else the last.
  void display_current();
  void entry(int mode);
  std::array<QLineEdit*, 12> texts() const;

  table::session& s_;
  std::unique_ptr<Ui::roform> ui_;
  uint32_t rec_ = 0;
  int mode_ = 0;
};

class rofind : public platform::form {
  Q_OBJECT
 public:
  rofind(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~rofind() override;
  Ui::rofind& ui() { return *ui_; }
  bool num_left();

 private:
  table::session& s_;
  std::unique_ptr<Ui::rofind> ui_;
};

class roprint : public platform::form {
  Q_OBJECT
 public:
  roprint(platform::program& prog, table::session& s, gst::print_outputs out,
          QWidget* parent = nullptr);
  ~roprint() override;
  Ui::roprint& ui() { return *ui_; }
  bool num_left();
  void screen();
  void print();

 private:
  // The layout run over tmpro with the order saleret stands on; false (said) when
  // the typed number has no order.
  bool run_on(std::function<void(const platform::report_document&)> out);

  table::session& s_;
  gst::print_outputs out_;
  std::unique_ptr<Ui::roprint> ui_;
};

}  // namespace vemo::orders::release
