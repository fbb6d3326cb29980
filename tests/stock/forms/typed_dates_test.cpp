// The date boxes of the stock forms take a date as it is typed (6 or 8 digits,
// or with slashes), show it whole when left, and refuse what is not a date.
#include <gtest/gtest.h>

#include "../stock_year.h"
#include "platform/forms/application.h"
#include "stock/entry/forms/inlist.h"
#include "stock/entry/forms/stkin.h"
#include "support/date_boxes.h"
#include "ui_inlist.h"
#include "ui_stkin.h"

namespace vemo::stock {
namespace {

using namespace vemo::testing;

struct stock_date_boxes : ::testing::Test {
  stock_year y{"stock_dates"};
  std::unique_ptr<table::session> s = y.session();
  runtime::scripted_messages msg;
  std::unique_ptr<platform::program> prog;
  long chosen = -1;

  void SetUp() override {
    platform::application::ensure();
    prog = std::make_unique<platform::program>(y.ctx, msg);
  }
};

TEST_F(stock_date_boxes, take_six_or_eight_digits_and_refuse_what_is_no_date) {
  const base::date day(2024, 11, 15);
  std::unique_ptr<stkin> entry;  // the list opens over the entry form
  expect_date_boxes(
      {{"stkin",
        [&] {
          auto f = std::make_unique<stkin>(*prog, *s);
          f->add();
          return std::unique_ptr<QWidget>(std::move(f));
        },
        [](QWidget& f) { return std::vector<QLineEdit*>{static_cast<stkin&>(f).ui().date}; }, day},
       {"inlist",
        [&] {
          entry = std::make_unique<stkin>(*prog, *s);
          return std::unique_ptr<QWidget>(std::make_unique<inlist>(*prog, *s, chosen));
        },
        [](QWidget& f) {
          auto& u = static_cast<inlist&>(f).ui();
          return std::vector<QLineEdit*>{u.from, u.to};
        },
        day}},
      msg);
}

}  // namespace
}  // namespace vemo::stock
