#pragma once
// The party grids over `actmst`, in name order, each cell written as it is
// left; the filter goes when the form closes.
//
// `agtlink` "Agent Party Link Module": the parties, or with "Filter Agt.Code"
// the accounts of that agent, with their agent code (looked up in `agtmst`:
// empty clears the name, a known code takes its name, any other opens the list
// of agents) and the receipt and sale commissions.
// `ptylimit` "Party Wise Credit Limit": the credit limit of all parties, of
// the accounts of one agent or of one party sub-group.
#include <memory>

#include "masters/agents.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class agtlink;
class ptylimit;
}  // namespace Ui

namespace vemo::masters {

// The party rows: an "address" of the two address lines, and a Valid that
// writes the row itself (the edit then stores nothing more).
class party_rows : public platform::area_rows {
  Q_OBJECT

 public:
  using area_rows::area_rows;
  QString text(int row, const QString& field) const override;
  bool set_text(int row, const QString& field, const QString& value) override;
  bool written = false;
};

// A grid form: each cell is written by the row model as it is left, not bound.
class agtlink : public platform::form {
  Q_OBJECT

 public:
  agtlink(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~agtlink() override;

  void filter_left();
  // Leaving an Agt.Code cell of `row` with `typed`.
  void code_left(int row, const QString& typed);
  party_rows& rows() { return *rows_; }
  Ui::agtlink& ui() { return *ui_; }

 protected:
  void done(int r) override;

 private:
  table::session& s_;
  table::area& act_;
  std::unique_ptr<Ui::agtlink> ui_;
  party_rows* rows_;
};

// A grid form: each cell is written by the row model as it is left, not bound.
class ptylimit : public platform::form {
  Q_OBJECT

 public:
  ptylimit(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~ptylimit() override;

  void choose(limit_choice::kind by);
  const limit_choice& choice() const { return choice_; }
  party_rows& rows() { return *rows_; }
  Ui::ptylimit& ui() { return *ui_; }

 protected:
  void done(int r) override;

 private:
  void show_choice();

  table::session& s_;
  table::area& act_;
  std::unique_ptr<Ui::ptylimit> ui_;
  party_rows* rows_;
  limit_choice choice_;
};

// The pop-up "List of Agent " over `agtmst` in name order; the agent taken, or
// the one highlighted when it was left; nullopt when there is none.
std::optional<agent> pick_agent(platform::program& prog, table::session& s, QWidget* caller);

}  // namespace vemo::masters
