// The agent reports and the bag return entry through the real windows: the bag
// return from the billing menu with keys only (kostel "Y"), Save's mended
// refusals, and the agent popup and periods of the two agent reports.
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "output/names.h"
#include "output/notices/sms.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "salesreports/agent/forms/agent_text.h"
#include "salesreports/agent/forms/agentrep.h"
#include "salesreports/agent/forms/bagretn.h"
#include "salesreports/agent/forms/pending.h"
#include "salesreports/sale/forms/register.h"
#include "startup/billing/forms/invoice.h"
#include "stock/reports/forms/register.h"
#include "support/modal.h"
#include "ui_bagretn.h"

namespace vemo::salesreports::agent {
namespace {

using base::decimal;
using table::value;
using vemo::testing::when_modal;

// Drives the bag return entry and the agent report forms with simulated keys, then checks fields,
// messages, composed SMS texts and the report cursors left open in the session. A key goes to the
// focused widget, or to the active modal window when nothing has focus, and pending events run
// before the next key. Modal windows block the call that opens them, so a when_modal handler is
// armed before that call and works inside the window until it closes. The fixture supplies the
// agents, parties and bills from which the expected values follow.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
// Looks up the focused widget again for each character, so typing follows the focus if a field
// passes it on. Unlike key() it has no fallback: some widget must have the focus.
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

// Fills the tables through the session and closes them again, so each test opens its own. The
// drive root and the layout directory are set through free functions, not on the session, and the
// destructor puts both back to empty for the next test.
class agent_road : public startup::testing::billing_test {
 protected:
  agent_road() : billing_test() {
    s->close_all();
    table::area& ps = s->use("printset");
    ps.go_top();
    ps.replace("kostel", value("Y"));
    table::area& st = s->use("setup");
    st.go_top();
    if (st.eof()) st.append_blank();
    st.replace("autosms", value("Y"));
    auto& agt = s->use("agtmst");
    for (auto [c, n] : {std::pair{"0001", "RAMESH"}, {"0002", "ANIL"}, {"0003", "VIJAY"}})
      agt.append({{"agt_code", value(c)}, {"agt_name", value(n)}, {"agt_intt", value(decimal(1))}});
    auto& act = s->use("actmst");
    for (auto [c, n] : {std::pair{"0101", "MOHAN"}, {"0102", "BALRAM"}})
      act.append({{"am_code", value(c)}, {"am_name", value(n)}, {"am_town", value("AGRA")}});
    s->use("items").append({{"item_code", value("I001")}, {"item_desc", value("WHEAT BAG")}});
    auto& bm = s->use("billmst");
    // Bill n belongs to agent n, is dated n May 2024 and has a taxable amount of 1000 * n, all for
    // party 0101. Agent 0002 therefore has one bill of 2000.00, the figure the agent sale test
    // expects.
    int n = 0;
    for (const char* a : {"0001", "0002", "0003"})
      bm.append({{"im_vr", value("S")},
                 {"im_num", value(++n)},
                 {"im_date", value(base::date(2024, 5, n))},
                 {"im_ccode", value("0101")},
                 {"im_agcode", value(a)},
                 {"im_txb_amt", value(decimal(1000 * n))}});
    s->close_all();
    // Ends the working year on its last day, 31/03/2025. The forms' default dates and the
    // out-of-year refusal of 01/04/2025 depend on this.
    ctx.year.org_end = ctx.year.org_tdt;
    base::set_drive_root(root);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    common::register_names(prog, program_sv);
    salesreports::register_names(prog, program_sv);
    // The SMS form: its mode and the text composed for the row left current.
    prog.forms().add_routine(output::names::sendsms,
                             [this](platform::program&, QWidget*, const std::string& kind) {
                               const auto d = output::notices::compose_sms(*s, msg, cred, kind);
                               // An entry is added for every call, with an empty text after the
                               // colon when nothing was composed. The size of sms therefore counts
                               // the calls, not the texts.
                               sms.push_back(kind + ":" + (d ? d->text : std::string()));
                             });
  }
  ~agent_road() override {
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    platform::set_installed_layouts({});
  }
  std::vector<std::string> sms;
};

// The handlers are nested as the windows are: the popup's handler opens the entry form, whose
// handler opens the two lists. A failed ASSERT inside a handler leaves just that handler, so
// `entered`, set at the end of the innermost path, proves that the whole road was walked.
TEST_F(agent_road, a_bag_return_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_R));
  bool entered = false;
  when_modal([&](QWidget* w) {  // the ten-bar agent popup
    auto* popup = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->list()->count(), 10);
    QListWidget* list = popup->list();
    for (int i = 0; i < list->count(); ++i) {  // every bar live but the summary balance's
      if (list->item(i)->text() == "Agent Wise Summary Balance") continue;
      EXPECT_TRUE(list->item(i)->flags() & Qt::ItemIsEnabled) << list->item(i)->text().toStdString();
    }
    int at = -1;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == "Bags Return Feeding") at = i;
    ASSERT_EQ(at, 7);
    list->setCurrentRow(at);
    // Armed before the Return that chooses the bar, because that key press does not come back
    // until the entry form has closed.
    when_modal([&](QWidget* f) {
      auto* bag = qobject_cast<bagretn_form*>(f);
      ASSERT_TRUE(bag) << f->metaObject()->className();
      auto& u = bag->ui();
      EXPECT_EQ(bag->windowTitle(), "Bag Return");
      alt(Qt::Key_A);
      // bagch() tells the state of the entry: 1 while adding, 2 while editing, 0 once saved.
      EXPECT_EQ(bag->bagch(), 1);
      ASSERT_EQ(QApplication::focusWidget(), u.date);
      EXPECT_EQ(u.date->text(), "31/03/2025");  // today is after org_end
      key(Qt::Key_Return);
      // The empty agent: the agent list in name order, Enter takes ANIL.
      bool agents = false;
      // The list opens from within the Return that leaves the empty agent field, so its handler
      // has to be waiting already. In name order ANIL, code 0002, comes before RAMESH and VIJAY.
      when_modal([&](QWidget* p) {
        EXPECT_EQ(p->windowTitle(), "List of Agent");
        agents = true;
        key(Qt::Key_Return);
      });
      key(Qt::Key_Return);
      ASSERT_TRUE(agents);
      EXPECT_EQ(u.acode->text(), "0002");
      EXPECT_EQ(u.aname->text(), "ANIL");
      // An unknown party: the account list, whose account replaces the code.
      type("9999");
      bool accounts = false;
      when_modal([&](QWidget*) {
        accounts = true;
        key(Qt::Key_Return);
      });
      key(Qt::Key_Return);
      ASSERT_TRUE(accounts);
      // BALRAM stands before MOHAN in the account list, so Enter on the first row turns the typed
      // 9999 into 0102.
      EXPECT_EQ(u.pcode->text(), "0102");
      EXPECT_EQ(u.pname->text(), "BALRAM");
      type("I001");
      key(Qt::Key_Return);
      EXPECT_EQ(u.iname->text(), "WHEAT BAG");
      type("12");
      alt(Qt::Key_S);
      EXPECT_EQ(bag->bagch(), 0);
      ASSERT_EQ(sms.size(), 1u);
      // rfind with position 0 tests for a prefix, so whatever the message says after the town is
      // left open.
      EXPECT_EQ(sms[0].rfind("B:12 BAGS RETURN ON DT 31/03/2025 ITEM: WHEAT BAG OF BALRAM AGRA", 0),
                0u)
          << sms[0];
      const uint32_t row = bag->shown();
      alt(Qt::Key_N);  // "Next" on the last row
      EXPECT_EQ(bag->shown(), row);
      // The answer is queued before the key, since the question is asked and answered while Alt+D
      // is being handled.
      msg.answer(runtime::choice::no);
      alt(Qt::Key_D);  // "Delete" answered No
      EXPECT_EQ(bag->shown(), row);
      EXPECT_EQ(msg.log().back().text, "Are You Sure To Delete");
      EXPECT_EQ(msg.log().back().preselected, runtime::choice::no);
      alt(Qt::Key_E);  // "Edit", "Save": no SMS
      EXPECT_EQ(bag->bagch(), 2);
      alt(Qt::Key_S);
      EXPECT_EQ(sms.size(), 1u);
      entered = true;
      // Closing the form lets the Return in the popup's handler come back, and after it the key
      // press on the main window.
      key(Qt::Key_Escape);
    });
    key(Qt::Key_Return);
  });
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_C));
  ASSERT_TRUE(entered);
  table::area& r = s->use("bagretn", "read_bags");
  ASSERT_EQ(r.count_visible(), 1u);
  r.go_top();
  // The joined text checks four fields at once: agent 0002, party 0102, item I001 and 12 bags. The
  // party is the one taken from the list, not the 9999 that was typed.
  EXPECT_EQ(r.text("r_acode") + r.text("r_pcode") + r.text("r_icode") + r.number("r_bag").str(0),
            "00020102I00112");
}

// Fills the fields with setText, which does not move the focus, so the checks made on leaving a
// field do not step in and save() has to refuse by itself.
TEST_F(agent_road, save_refuses_what_leaving_the_fields_refuses) {
  bagretn_form f(prog, *s);
  show(f);
  auto& u = f.ui();
  struct {
    const char* what;
    const char *date, *agent, *party, *item, *message;
    QWidget* focus;
  } cases[] = {
      {"a date left with Esc", "01/04/2025", "0001", "0101", "I001",
       "Date is Out of Financial Year", u.date},
      {"an unknown agent", "01/05/2024", "0009", "0101", "I001", "Agent Not Found", u.acode},
      {"an empty party", "01/05/2024", "0001", "", "I001", "Party Not Found", u.pcode},
      {"an unknown item", "01/05/2024", "0001", "0101", "X9", "Item Not Found", u.icode},
  };
  // Each case spoils one field and keeps the others valid, so the message and the focused field
  // can come from that fault alone. For example, 01/04/2025 is one day past the end of the year.
  // cancel() ends the refused entry before the next add().
  for (const auto& c : cases) {
    f.add();
    u.date->setText(c.date);
    u.acode->setText(c.agent);
    u.pcode->setText(c.party);
    u.icode->setText(c.item);
    u.bags->setText("0");
    msg.answer(runtime::choice::ok);
    EXPECT_FALSE(f.save()) << c.what;
    EXPECT_EQ(msg.log().back().text, c.message) << c.what;
    EXPECT_EQ(QApplication::focusWidget(), c.focus) << c.what;
    f.cancel();
  }
  // 0 bags stay allowed.
  f.add();
  u.date->setText("01/05/2024");
  u.acode->setText("0001");
  u.pcode->setText("0101");
  u.icode->setText("I001");
  u.bags->setText("0");
  EXPECT_TRUE(f.save());
  // One row and one SMS after four refusals and one good save: the refused entries left neither
  // behind.
  EXPECT_EQ(s->use("bagretn", "read_bags").count_visible(), 1u);
  EXPECT_EQ(sms.size(), 1u);
  // Delete answered Yes leaves no row to show.
  msg.answer(runtime::choice::yes);
  f.remove();
  // A shown() of 0 means that no row is on display.
  EXPECT_EQ(f.shown(), 0u);
  EXPECT_EQ(s->use("bagretn", "read_bags2").count_visible(), 0u);
}

TEST_F(agent_road, the_agent_popup_marks_space_and_enter) {
  agentrep_form f(prog, *s, stock::reports::outputs(program_sv));
  show(f);
  // After org_end: the last day of the year alone.
  EXPECT_EQ(f.from()->text(), "31/03/2025");
  EXPECT_EQ(f.to()->text(), "31/03/2025");
  // Opens the popup by pressing Space on `selective` and collects its row texts before anything is
  // marked. Space marks the highlighted row and stays in the list, while Enter marks the
  // highlighted row and closes it. With space_first the result is ANIL and RAMESH, without it
  // RAMESH alone.
  auto pick = [&](bool space_first, std::vector<QString>* shown) {
    f.activateWindow();
    QApplication::processEvents();
    when_modal([&, space_first, shown](QWidget* w) {
      EXPECT_EQ(w->windowTitle(), agent_popup_title);
      auto* popup = qobject_cast<platform::choice_list*>(w);
      ASSERT_TRUE(popup);
      for (int i = 0; i < popup->list()->count(); ++i)
        shown->push_back(popup->list()->item(i)->text());
      if (space_first) key(Qt::Key_Space);  // ANIL
      key(Qt::Key_Down);
      key(Qt::Key_Return);  // RAMESH
    });
    f.selective->setFocus();
    key(Qt::Key_Space);
  };
  std::vector<QString> first, second;
  pick(true, &first);
  ASSERT_EQ(first.size(), 3u);
  // A row is the name padded to 35 characters, then " | " and the place of the mark, so a text
  // ending in " | " is an unmarked agent.
  EXPECT_EQ(first[0].toStdString(), base::padr("ANIL", 35) + " | ");
  EXPECT_EQ(f.choice(), 1);
  // The default period is the single day 31/03/2025, while the bills are from May 2024. Without an
  // earlier start the report would find none of them.
  f.from()->setText("01/04/2024");
  // run() blocks while the preview is open, so the handler that closes it is armed first. The flag
  // tells a preview that was shown from a run that ended without one.
  auto previewed = [&] {
    bool shown = false;
    when_modal([&](QWidget* p) {
      EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
      shown = true;
      p->close();
    });
    f.run();
    return shown;
  };
  EXPECT_TRUE(previewed());
  std::vector<std::string> agents;
  table::area& c = *s->find("tmpcomm");
  for (c.go_top(); !c.eof(); c.skip()) agents.push_back(c.text("code"));
  // The rows come in the order ANIL, RAMESH, which is by name and not by code.
  EXPECT_EQ(agents, (std::vector<std::string>{"0002", "0001"}));
  // Opened again it starts with no marks; Enter alone marks the highlighted one.
  pick(false, &second);
  for (const QString& t : second) EXPECT_TRUE(t.endsWith(" | ")) << t.toStdString();
  EXPECT_TRUE(previewed());
  agents.clear();
  table::area& again = *s->find("tmpcomm");
  for (again.go_top(); !again.eof(); again.skip()) agents.push_back(again.text("code"));
  EXPECT_EQ(agents, (std::vector<std::string>{"0001"}));
  // Both files through the layout.
  f.pdf->setChecked(true);
  f.excel->setChecked(true);
  f.activateWindow();
  QApplication::processEvents();
  f.all->setFocus();
  key(Qt::Key_Space);
  EXPECT_EQ(f.choice(), 2);
  f.run();
  EXPECT_TRUE(std::filesystem::exists(root / "xlsfile" / "agtcomm.pdf"));
}

// This form opens with the whole year as its period, unlike the commission form above, so the
// bills of May are found without changing the dates.
TEST_F(agent_road, the_agent_sale_period_and_one_agent) {
  agtsale_form f(prog, *s, stock::reports::outputs(program_sv));
  show(f);
  EXPECT_EQ(f.from()->text(), "01/04/2024");
  EXPECT_EQ(f.to()->text(), "31/03/2025");
  when_modal([&](QWidget*) { key(Qt::Key_Return); });  // ANIL, the first by name
  f.selective->setFocus();
  key(Qt::Key_Space);
  EXPECT_EQ(f.agtcode(), "0002");
  bool previewed = false;
  when_modal([&](QWidget* p) {
    EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
    previewed = true;
    p->close();
  });
  f.run();
  EXPECT_TRUE(previewed);
  table::area& c = *s->find("tmpcomm");
  c.go_top();
  // Of the three bills, the one of agent 0002 remains, with its taxable amount of 2000.00. The
  // party column joins name and town with " ,".
  EXPECT_EQ(c.text("pname") + "|" + c.number("bamt").str(2), "MOHAN ,AGRA|2000.00");
}

// run() checks the collection day before the salesman, so the second message can appear only once
// a day has been chosen.
TEST_F(agent_road, the_pending_payment_asks_for_a_day_and_a_salesman) {
  agtbill_form f(prog, *s, stock::reports::outputs(program_sv));
  show(f);
  msg.answer(runtime::choice::ok);
  f.run();
  EXPECT_EQ(msg.log().back().text, "Select Collection day");
  // Leaving the day: the days with the present one highlighted.
  f.colday->setText("Friday");
  when_modal([&](QWidget* w) {
    auto* popup = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->list()->count(), 8);
    // Friday is row 5 of 8, so two steps down reach row 7, the last one, "All Days".
    EXPECT_EQ(popup->list()->currentRow(), 5);
    key(Qt::Key_Down);
    key(Qt::Key_Down);  // "All Days"
    key(Qt::Key_Return);
  });
  f.day_left();
  EXPECT_EQ(f.colday->text(), "All Days");
  msg.answer(runtime::choice::ok);
  f.run();
  EXPECT_EQ(msg.log().back().text, "Enter Salesman Name");
  when_modal([&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Agent Master");
    key(Qt::Key_Return);  // ANIL
  });
  f.selective_agent();
  EXPECT_EQ(f.agtcode(), "0002");
  EXPECT_EQ(f.agent_name->text(), "ANIL");
}

// This report takes no period, so the date field stays hidden. Choosing one agent sets choice 1
// and puts the agent's code in the request.
TEST_F(agent_road, a_text_report_on_the_screen) {
  agent_text_form f(prog, *s, agent_text::agtrep2);
  show(f);
  EXPECT_EQ(f.windowTitle(), "Agent  Party List");
  EXPECT_FALSE(f.from()->isVisible());
  when_modal([&](QWidget*) { key(Qt::Key_Return); });  // ANIL
  f.selective->setFocus();
  key(Qt::Key_Space);
  EXPECT_EQ(f.request().choice, 1);
  EXPECT_EQ(f.request().agtcd, "0002");
  f.run(true);  // nothing to list: the viewer's cursor without lines
  // The cursor has to exist even when it has no rows, and the assertion guards the pointer used on
  // the next line.
  ASSERT_NE(s->find("cb"), nullptr);
  EXPECT_EQ(s->find("cb")->count_visible(), 0u);
}

}  // namespace
}  // namespace vemo::salesreports::agent
