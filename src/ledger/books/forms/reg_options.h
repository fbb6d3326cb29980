#pragma once
// The options of the VAT-era registers: `sl_reg` "Sale Register" runs `sbrep`,
// `pb_reg` "Purchase Register" runs `pbrep`, each by name with the period, the
// party choice, the kind and the output mode. Modeless; the form stays open.
#include <memory>
#include <optional>
#include <string>

#include "ledger/books/names.h"
#include "platform/forms/form.h"
#include "platform/services.h"
#include "runtime/year.h"

namespace Ui {
class reg_options;
}

namespace vemo::ledger::books {

// The refusal of a period's dates, when one is refused.
std::optional<std::string> from_date_refused(const base::date& from, const runtime::year_vars& y);
std::optional<std::string> to_date_refused(const base::date& from, const base::date& to,
                                           const runtime::year_vars& y);

class reg_options : public platform::form {
  Q_OBJECT
 public:
  enum class kind { sale, purchase };
  reg_options(platform::program& prog, kind k, QWidget* parent = nullptr);
  ~reg_options() override;
  Ui::reg_options& ui() { return *ui_; }

  bool from_left();
  bool to_left();
  // Screen (psf 1) or Print (psf 2): the program run with the form's values.
  void run_register(int psf);
  names::register_run values(int psf) const;

 private:
  kind k_;
  std::unique_ptr<Ui::reg_options> ui_;
};

}  // namespace vemo::ledger::books
