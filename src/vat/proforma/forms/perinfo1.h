#pragma once
// `perinfo1` "Performa Invoice Calculation": the proforma's totals in the bill
// totals form's frame (invinfo1.ui), the fields moved to and from the record of
// vat/proforma/perinfo.h. "Print&Save" and "Save Only" store through perpost
// and leave `stored` set (Print&Save then opens `print3`); a net of 0 or a
// failed store is told and the form stays open. "Cancel" stores nothing.
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/proforma/perpost.h"

class QLineEdit;

namespace Ui {
class invinfo1;
}

namespace vemo::vat {

class perinfo1 : public platform::form {
  Q_OBJECT

 public:
  perinfo1(platform::program& prog, table::session& s, vat_proforma& doc,
           QStringList calculator = {}, QWidget* parent = nullptr);
  ~perinfo1() override;

  Ui::invinfo1& ui() { return *ui_; }
  QLineEdit* agent() const { return agtcode_; }
  const perinfo_record& record() const { return r_; }

  void print_save();
  void save_only();
  void left(per_field f);
  void transport_left();
  bool agent_left();

 private:
  struct number_field {
    QLineEdit* edit;
    base::decimal invinfo_record::*member;
    const char* column;
    int decimals;
  };
  struct text_field {
    QLineEdit* edit;
    std::string invinfo_record::*member;
    const char* column;
  };
  struct date_field {
    QLineEdit* edit;
    base::date invinfo_record::*member;
    const char* column;
  };

  void bind_fields();
  void shape(const perinfo_opening& o);
  table::row fields_row() const;
  void show_fields();
  void take_fields();
  bool store();

  table::session& s_;
  vat_proforma& doc_;
  std::unique_ptr<Ui::invinfo1> ui_;
  perinfo_record r_;
  invinfo_settings set_;
  std::vector<number_field> numbers_;
  std::vector<text_field> texts_;
  std::vector<date_field> dates_;
  platform::binder fields_;
  base::codepage cp_;
  QLineEdit* agtcode_ = nullptr;
  QLineEdit* agtnm_ = nullptr;
  QStringList calculator_;
};

}  // namespace vemo::vat
