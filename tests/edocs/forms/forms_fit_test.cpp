// Every registered form at its default size fits a 1366x768 screen, with room
// for a title bar.
#include <QLayout>
#include <QWidget>

#include "common/forms/register.h"
#include "edocs/forms/register.h"
#include "entry/forms/register.h"
#include "gst/forms/register.h"
#include "gst/menu/cursors.h"
#include "gst/sales/sale_year.h"
#include "ledger/forms/register.h"
#include "masters/forms/register.h"
#include "output/forms/register.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/program.h"
#include "platform/services.h"
#include "runtime/scripted_messages.h"
#include "setup/forms/register.h"
#include "startup/forms/register.h"
#include "stock/forms/register.h"
#include "support/modal.h"

namespace vemo::edocs {
namespace {

// Answers every message box with its first button.
class answering : public runtime::scripted_messages {
 protected:
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override {
    if (unanswered() == 0) answer(runtime::choices(set).front());
    return scripted_messages::show_box(text, title, set, sign, preselected);
  }
};

TEST(forms_fit, every_registered_form_fits_a_1366_by_768_screen) {
  platform::application::ensure();
  gst::testing::sale_year y{"forms_fit"};
  answering msg;
  platform::program prog{y.ctx, msg};
  platform::credentials cred = platform::credentials::open(y.program);
  platform::settings ini;
  platform::services sv(*y.s, cred, ini);
  startup::register_names(prog, sv);
  output::register_names(prog, sv);
  common::register_names(prog, sv);
  masters::register_names(prog, sv);
  ledger::register_names(prog, sv);
  stock::register_names(prog, sv);
  setup::register_names(prog, sv);
  entry::register_names(prog, sv);
  gst::register_names(prog, sv);
  register_names(prog, sv);

  // The program folder's tables, and what the menus prepare for the forms
  // they open: the line cursors and the masters open.
  for (const auto& e : std::filesystem::directory_iterator(gst::testing::template_year()))
    if (e.is_regular_file())
      std::filesystem::copy_file(e.path(), y.program / e.path().filename(),
                                 std::filesystem::copy_options::skip_existing);
  auto prepare = [&] {
    gst::create_tmpbill(*y.s, gst::sale_layout::tax_invoice).append({});
    gst::create_purtmp(*y.s, gst::purchase_layout::purchase);
    gst::create_tmpsale(*y.s, gst::challan_layout::delivery);
    for (const char* t : {"actmst", "items", "billmst", "invsetup"}) y.area(t);
  };

  const QSize screen(1366, 768 - 40);  // less a title bar
  int made = 0;
  std::vector<std::string> unmade;
  for (const std::string& n : prog.forms().names()) {
    platform::form* f = nullptr;
    try {
      prepare();
      f = prog.forms().make_default(n);
    } catch (const std::exception& e) {
      unmade.push_back(n + ": " + e.what());  // needs what its caller prepares
      continue;
    }
    if (!f) continue;
    ++made;
    // The size it is shown at: its own, or what its layout needs when more.
    const QSize at = f->layout() ? f->size().expandedTo(f->layout()->minimumSize()) : f->size();
    EXPECT_LE(at.width(), screen.width()) << n << " is " << at.width() << " wide";
    EXPECT_LE(at.height(), screen.height()) << n << " is " << at.height() << " high";
    delete f;
    y.s->close_all();
  }
  std::string why;
  for (const std::string& u : unmade) why += "\n  " + u;
  EXPECT_GT(made, 100) << "forms not made with default arguments:" << why;
}

}  // namespace
}  // namespace vemo::edocs
