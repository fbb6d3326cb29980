// A line cell's procedure that throws: its message is shown and nothing leaves the
// item view's setData, the typed value staying in the line.
#include <gtest/gtest.h>

#include <QApplication>

#include "base/failure.h"
#include "gst/sales/forms/lines_model.h"
#include "platform/forms/application.h"
#include "runtime/scripted_messages.h"
#include "table/session.h"

namespace vemo::gst {
namespace {

TEST(lines_model, a_cells_procedure_that_throws_is_shown) {
  platform::application::ensure();
  table::session s(".");
  table::structure l;
  l.add("id_icode", 'C', 4);
  l.add("id_qty", 'N', 10, 3);
  table::area& lines = s.create_cursor("tmpbill", l);
  lines.append({{"id_icode", table::value("0001")}});
  lines_model rows(lines);
  runtime::scripted_messages msg;
  rows.allow_edits(msg);
  rows.bind({{"Qty", "id_qty", true}});
  rows.stored = [](int, const QString&) { throw base::failure("Value is not text"); };
  EXPECT_TRUE(rows.setData(rows.index(0, 0), QString("5"), Qt::EditRole));
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"Value is not text"});
  lines.go(1);
  EXPECT_EQ(lines.number("id_qty"), base::decimal(5));
}

}  // namespace
}  // namespace vemo::gst
