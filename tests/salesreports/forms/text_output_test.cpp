// The end of the text road: the file in the viewer cursor cb without its
// codes and form feeds, and the printer's road through the print choice.
#include <gtest/gtest.h>

#include <QDialog>

#include "../../stock/lists/lists_year.h"
#include "platform/forms/application.h"
#include "runtime/scripted_messages.h"
#include "salesreports/frame/forms/text_output.h"
#include "support/modal.h"

namespace vemo::salesreports::frame {
namespace {

using namespace vemo::testing;

TEST(text_output, the_screen_reads_the_lines_and_the_printer_takes_the_print_choice) {
  platform::application::ensure();
  lists_year y("text_output");
  y.ctx.company.org_prn = "TXT";
  runtime::scripted_messages msg;
  platform::program prog(y.ctx, msg);
  platform::form caller(prog);
  text_writer w({"SALEREP", "", 20, 11, {3}},
                [](platform::text_report& o) {
                  // The heading is wrapped in bold codes on purpose of the check below: the viewer
                  // cursor must show plain "ABC TRADERS".
                  const text_codes c = codes_of(false);
                  o.line(c.boldon + "ABC TRADERS" + c.boldoff);
                  o.set_lines(1);
                },
                [](platform::text_report& o) { o.line("TOTAL C/F"); });
  w.begin();
  for (const char* l : {"ONE", "TWO", "THREE"}) w.detail(l);
  const auto file = w.finish(y.ctx);

  show_text(caller, *y.s, file, {"SALEREP", "", 20}, true);
  std::vector<std::string> rows;
  table::area& cb = *y.s->find("cb");
  // The column is as wide as the 20 given to show_text.
  EXPECT_EQ(cb.layout()[0].len, 20);
  for (cb.go_top(); !cb.eof(); cb.skip()) rows.push_back(cb.text("narr"));
  // The page is full after TWO, so the foot line TOTAL C/F closes it and the heading is printed
  // again before THREE. The empty first row belongs to the top of the text; no form feed is left
  // at the page change.
  EXPECT_EQ(rows, (std::vector<std::string>{"", "ABC TRADERS", "ONE", "TWO", "TOTAL C/F",
                                            "ABC TRADERS", "THREE"}));

  bool asked = false;
  // Armed before show_text, which waits on the dialog; rejecting it lets the call return.
  when_modal([&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "PRINT CHOICE");
    asked = true;
    qobject_cast<QDialog*>(w)->reject();
  });
  // The last argument decides the road: true filled the cursor above, false asks for the print
  // choice.
  show_text(caller, *y.s, file, {"SALEREP", "", 20}, false);  // org_ptr "L"
  EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace vemo::salesreports::frame
