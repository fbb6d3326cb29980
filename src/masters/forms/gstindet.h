#pragma once
// The GSTIN lookup. `getgstin` clears the answers of the document context's
// `gstin` values, asks the provider for `gstno` and, when a taxpayer came back,
// opens `gstindet` "Taxpayer Detail Online" on it. "Close" (or Esc) leaves
// `copymas` false; "Copy to Master" sets it and hands back the shown values.
// A failed search says why and opens nothing. While the search account is not
// set, the administrator is asked for it in `gstacct`; other users are told to
// ask the administrator.
#include <memory>

#include "masters/gstin_search.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class gstindet;
class gstacct;
}  // namespace Ui

namespace vemo::masters {

class gstindet : public platform::form {
  Q_OBJECT

 public:
  gstindet(platform::program& prog, const taxpayer& t, QWidget* parent = nullptr);
  ~gstindet() override;

  void copy();
  Ui::gstindet& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::gstindet> ui_;
};

// The search account's id and password, stored by Save in vemo.ini.
class gstacct : public platform::form {
  Q_OBJECT

 public:
  gstacct(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~gstacct() override;

  void save();
  Ui::gstacct& ui() { return *ui_; }

 private:
  platform::services& sv_;
  std::unique_ptr<Ui::gstacct> ui_;
};

// The vemo.ini of the program folder.
std::filesystem::path settings_file();

// `getgstin`: the lookup of the context's `gstno`.
void getgstin(platform::program& prog, platform::services& sv, QWidget* caller);

}  // namespace vemo::masters
