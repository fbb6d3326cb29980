/*
 * Shows a list of matching saved lines with a search box that keeps the focus. Typing moves the
 * highlight, and closing returns nothing to the caller. check_duplicates is the way in from a
 * typed number: it searches, formats the hits and launches the list only when there are some.
 */
#include "entry/forms/dupentry.h"

#include <QEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "data/open.h"
#include "entry/vouqry.h"

namespace vemo::entry {

dupentry::dupentry(platform::program& prog, const QStringList& lines, const QString& start,
                   QWidget* parent)
    : form(prog, parent) {
  setModal(true);
  setWindowTitle(dupentry_caption);
  setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
  auto* lay = new QVBoxLayout(this);
  find = new QLineEdit(start, this);
  list = new QListWidget(this);
  list->addItems(lines);
  lay->addWidget(find);
  lay->addWidget(list);
  find->installEventFilter(this);
  list->installEventFilter(this);
  // textEdited reports the user's typing and not setText, so the starting text needs its own
  // highlight call below.
  on(find, &QLineEdit::textEdited, [this](const QString& t) { highlight(t); });
  on(list, &QListWidget::itemDoubleClicked, [this](QListWidgetItem*) { accept(); });
  // Enter or Esc in the box or the list closes the list.
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
    bind(QKeyCombination(k), [this] { accept(); });
  highlight(start);
  find->setFocus();
}

void dupentry::highlight(const QString& text) {
  // The typed text is trimmed and put in capitals, while the list lines are compared as they
  // stand. Empty text matches the first line; text without a match leaves the highlight where it
  // was.
  const QString t = text.trimmed().toUpper();
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().startsWith(t)) {
      list->setCurrentRow(i);
      list->scrollToItem(list->item(i));
      return;
    }
}

bool dupentry::eventFilter(QObject* o, QEvent* e) {
  // The list hands focus back to the box at once, and the highlight again follows the box's text.
  if (o == list && e->type() == QEvent::FocusIn) {
    highlight(find->text());
    find->setFocus();
  }
  return form::eventFilter(o, e);
}

void check_duplicates(platform::program& prog, table::session& s, const std::string& text,
                      QWidget* caller) {
  if (text.empty()) return;
  const std::vector<uint32_t> hits = chkdup(s, text);
  if (hits.empty()) return;
  QStringList lines;
  for (uint32_t r : hits) lines << QString::fromStdString(dup_line(s, r));
  // The box opens with the first ten characters of the first hit. The list is not empty here, as
  // front() requires.
  dupentry d(prog, lines, lines.front().left(10), caller);
  d.launch();
}

}  // namespace vemo::entry
