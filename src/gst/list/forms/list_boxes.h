#pragma once
// The pieces the sale-like lists over salelst share (the proforma list, the
// sale order list): their date boxes, totals, sale type pick and grid rows.
#include <QLineEdit>
#include <QString>
#include <optional>
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace vemo::gst {

// The typed date; nullopt for an empty box or one that holds no date.
std::optional<base::date> list_date(const QLineEdit* e);

// A total as the lists show it: two places.
QString list_money(const base::decimal& d);

// The check as a period box is left: the box's date must lie in the financial
// year ("Date is Out of Financial Year"), and the "To" box (`from` given) not
// before the "From" box ("Invalid Date Range"). False after the message.
bool list_date_left(platform::form& f, const QLineEdit* box, const QLineEdit* from = nullptr);

// The "Invoice Type " pick over invsetup: the chosen sl_code, the first on
// Escape; nullopt without invsetup or without a type.
std::optional<std::string> pick_sale_type(platform::form& f, table::session& s);

// The grid over salelst: "Party" is the party and town joined, an item row's
// party in red in a fixed-pitch font; with `agent_larger`, a bill with an
// agent in a larger font.
class salelst_rows : public platform::area_rows {
 public:
  explicit salelst_rows(table::area& a, bool agent_larger = false)
      : area_rows(a), agent_larger_(agent_larger) {}
  QString text(int row, const QString& field) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  bool agent_larger_;
};

}  // namespace vemo::gst
