#include "output/forms/psf.h"

#include <QPushButton>

#include "harness.h"
#include "output/forms/output.h"

namespace vemo::output::testing {
namespace {

using psf_test = output_test;

QPushButton* button(platform::form& f, const QString& caption) {
  for (auto* b : f.findChildren<QPushButton*>())
    if (b->text() == caption) return b;
  return nullptr;
}

TEST_F(psf_test, each_button_sets_its_code_and_closes) {
  struct row {
    const char* caption;
    int in_psf, in_prnpsf;  // -1: no such button
    const char* in_actpsf;
  };
  const row rows[] = {
      {"&Preview", 1, 1, "S"}, {"P&DF", 2, 2, "D"},         {"&Email", 3, -1, nullptr},
      {"&Excel", 4, 3, "E"},   {"MS Word", -1, 4, nullptr}, {"&Close", 0, 0, "X"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.caption);
    int a = 99, b = 99;
    std::string c = "?";
    psf p(prog, a);
    prnpsf q(prog, b);
    actpsf s(prog, c);
    EXPECT_EQ(p.windowTitle(), "Print Options");
    EXPECT_EQ(s.windowTitle(), "Preview-PDF-Excel");
    EXPECT_EQ(button(p, r.caption) != nullptr, r.in_psf >= 0);
    EXPECT_EQ(button(q, r.caption) != nullptr, r.in_prnpsf >= 0);
    EXPECT_EQ(button(s, r.caption) != nullptr, r.in_actpsf != nullptr);
    if (auto* x = button(p, r.caption)) x->click();
    if (auto* x = button(q, r.caption)) x->click();
    if (auto* x = button(s, r.caption)) x->click();
    EXPECT_EQ(a, r.in_psf >= 0 ? r.in_psf : 99);
    EXPECT_EQ(b, r.in_prnpsf >= 0 ? r.in_prnpsf : 99);
    EXPECT_EQ(c, r.in_actpsf ? r.in_actpsf : "?");
  }
}

TEST_F(psf_test, esc_gives_the_close_value_and_the_close_box_sets_nothing) {
  int a = 1, b = 4;
  std::string c;
  {
    psf p(prog, a);
    prnpsf q(prog, b);
    actpsf s(prog, c);
    for (platform::form* f : {static_cast<platform::form*>(&p), static_cast<platform::form*>(&q),
                              static_cast<platform::form*>(&s)}) {
      f->setModal(false);
      show(*f);
      f->close();  // the window's close box
    }
    EXPECT_EQ(a, 1);  // preset 1: the caller goes on to the preview
    EXPECT_EQ(b, 4);  // the previous choice repeats
    EXPECT_EQ(c, "");
    for (platform::form* f : {static_cast<platform::form*>(&p), static_cast<platform::form*>(&q),
                              static_cast<platform::form*>(&s)}) {
      show(*f);
      press(*f, Qt::Key_Escape);
      EXPECT_FALSE(f->isVisible());
    }
  }
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, "X");

  int e = 1;
  psf p(prog, e);
  p.setModal(false);
  show(p);
  press(p, Qt::ALT | Qt::Key_E);  // Email and Excel share E: it reaches Email
  EXPECT_EQ(e, 3);
}

TEST_F(psf_test, registered_by_name_and_pdfprn_queues_print_and_screen) {
  register_output(prog, ses);
  for (const char* n : {"showdet", "cbdisplay", "display", "viewbill", "leaser", "pdfprn", "psf",
                        "prnpsf", "actpsf"})
    EXPECT_TRUE(prog.forms().has(n)) << n;
  EXPECT_FALSE(ctx.pdfscr);
  prog.forms().open("pdfprn");
  EXPECT_TRUE(ctx.pdfscr);
  EXPECT_TRUE(prog.typeahead());
  // The keys go to the form shown last: Alt+P presses its Print button.
  platform::form bill(prog);
  int printed = 0;
  auto* print = new QPushButton("&Print", &bill);
  bill.on_click(print, [&] { ++printed; });
  show(bill);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !prog.typeahead(); }, 2000));
  EXPECT_EQ(printed, 1);
}

}  // namespace
}  // namespace vemo::output::testing
