// The document headers at 1366x768 show a master's name whole: the party name
// box of the sale, purchase and note forms, and the sale's agent and sale type
// names, each with a name of its column's full width in the widest capitals;
// and the form still fits the screen.
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <functional>

#include "gst/forms/register.h"
#include "gst/menu/steps.h"
#include "gst/names.h"
#include "gst/notes/forms/gstcr.h"
#include "gst/notes/forms/gstdnote.h"
#include "gst/purchase/forms/gstpur.h"
#include "gst/sales/forms/gstinv.h"
#include "gst/sales/sale_year.h"
#include "platform/credentials.h"
#include "platform/forms/application.h"
#include "platform/forms/program.h"
#include "platform/services.h"
#include "support/box_room.h"
#include "support/modal.h"
#include "ui_gstcr.h"
#include "ui_gstdnote.h"
#include "ui_gstinv.h"
#include "ui_gstpur.h"

namespace vemo::gst {
namespace {

// One box to measure, with the table and column whose width sets the longest name it must show.
// The box is found by a function because the form does not exist until it is opened.
struct name_box {
  const char* what;
  const char* table;
  const char* column;
  std::function<QWidget*(QWidget&)> box;
};

// A form, the call that opens it with its steps, and the boxes to measure in it.
struct header_case {
  const char* form;
  std::function<void(QWidget*)> open;
  std::vector<name_box> boxes;
};

// Opens real forms through the program's register on a sale year of its own.
class party_name : public ::testing::Test {
 protected:
  party_name() {
    platform::application::ensure();
    // Every switch that shows a field of the header on: the widest header.
    y.printset({{"agent", "Y"},
                {"agt_day", "Y"},
                {"inv_disc", "Y"},
                {"rem_dt", "Y"},
                {"eway", "Y"},
                {"irn", "Y"}});
    // Must run before a test opens a form, since forms are opened by name.
    register_names(prog, sv);
  }
  // Closes windows that a failed check may have left open, so that they do not disturb the next
  // test.
  ~party_name() override { vemo::testing::close_top_levels(); }

  // The order of these members matters: the credentials, services and program are built from the
  // year and the messages above them, and are destroyed before them.
  testing::sale_year y{"vemo_party_name"};
  platform::credentials cred = platform::credentials::open(y.program);
  platform::services sv{*y.s, cred};
  runtime::scripted_messages msg;
  platform::program prog{y.ctx, msg};
};

// Casts the opened widget to the expected form and reports its real class on a mismatch. EXPECT is
// used because the ASSERT macros cannot return from a function that returns a value.
template <class F>
F& as(QWidget& w) {
  auto* f = qobject_cast<F*>(&w);
  EXPECT_NE(f, nullptr) << w.metaObject()->className();
  return *f;
}

TEST_F(party_name, header_name_boxes_show_a_whole_name_and_the_form_fits_the_screen) {
  const QSize screen = QApplication::primaryScreen()->size();
  // The measurements mean something only at this size, so any other screen stops the test.
  ASSERT_EQ(screen, QSize(1366, 768));
  auto& c = y.ctx;
  auto& s = *y.s;
  const header_case cases[] = {
      {"gstinv",
       [&](QWidget* by) {
         prog.forms().open(names::gstinv, by, sale_steps(s, c, "G", false, {}, {}));
       },
       {{"party", "actmst", "am_name", [](QWidget& w) { return as<gstinv>(w).ui().pty; }},
        {"agent", "agtmst", "agt_name", [](QWidget& w) { return as<gstinv>(w).ui().agtnm; }},
        {"sale type", "invsetup", "sl_name",
         [](QWidget& w) { return as<gstinv>(w).ui().slname; }}}},
      {"gstpur",
       [&](QWidget* by) { prog.forms().open(names::gstpur, by, purchase_steps(s, c, false)); },
       {{"party", "actmst", "am_name",
         [](QWidget& w) { return as<purchase::gstpur>(w).ui().pty; }}}},
      {"gstcr",
       [&](QWidget* by) { prog.forms().open(names::gstcr, by, note_steps(s, c, "C")); },
       {{"party", "actmst", "am_name", [](QWidget& w) { return as<notes::gstcr>(w).ui().pty; }}}},
      {"gstdnote",
       [&](QWidget* by) { prog.forms().open(names::gstdnote, by, purchase_note_steps(s, c, "D")); },
       {{"party", "actmst", "am_name",
         [](QWidget& w) { return as<notes::gstdnote>(w).ui().pty; }}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.form);
    bool seen = false;
    // Set before the form is opened, because the open call returns only when the form has closed.
    vemo::testing::when_modal([&](QWidget* f) {
      seen = true;
      for (const auto& b : k.boxes) {
        SCOPED_TRACE(b.what);
        const int width = data::open(s, b.table).layout().width(b.column);
        // A width of 0 would give an empty name, which fits any box and would prove nothing.
        ASSERT_GT(width, 0);
        const QString name(width, QChar('W'));
        QWidget* box = b.box(*f);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        if (auto* e = qobject_cast<QLineEdit*>(box)) {
          e->setText(name);
          // Lets the layout react to the new text before the box is measured.
          QApplication::processEvents();
          EXPECT_TRUE(vemo::testing::shows_whole(*e, name))
              << "box " << e->width() << " wide";
        } else {
          auto* l = qobject_cast<QLabel*>(box);
          ASSERT_NE(l, nullptr);
          l->setText(name);
          QApplication::processEvents();
          EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(name));
        }
      }
      // The layout's minimum is checked as well as the present size, since a window can be no
      // smaller than its layout needs. In height 768 - 40 = 728 is available.
      const QSize need = f->layout()->minimumSize();
      EXPECT_LE(need.width(), screen.width());
      EXPECT_LE(need.height(), screen.height() - 40);  // less a title bar
      EXPECT_LE(f->frameGeometry().width(), screen.width());
      // Ends the modal form, which lets k.open() return and the next case start.
      static_cast<QDialog*>(f)->reject();
    });
    k.open(nullptr);
    // Without this a form that never appeared would pass, as none of the checks above would have
    // run.
    EXPECT_TRUE(seen);
  }
}

}  // namespace
}  // namespace vemo::gst
