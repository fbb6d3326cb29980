/*
 * Runs a modal list whose result is a row number. The constructor binds Enter, Esc and the letters
 * as keys of the form; letter() moves the highlight or goes on to take(), the one place that sets
 * the result. choose() blocks until the list closes, while pop_under() first turns the window into
 * a pop-up. A letter to be passed on is kept until the destructor, which sends it to the caller's
 * window.
 */
#include "platform/forms/choice_list.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

namespace vemo::platform {

namespace {

// Qt's codes for Key_A to Key_Z are the ASCII capitals, so `c` must be a capital.
QKeyCombination letter_key(Qt::KeyboardModifier m, char c) {
  return QKeyCombination(m, static_cast<Qt::Key>(c));
}

constexpr int marked_role = Qt::UserRole + 1;

// `text` as a caption with the access letter `key` marked: its first place in
// the text (the same case first), else after the text in brackets.
QString marked_text(const QString& text, char key) {
  const QChar k = QChar::fromLatin1(key);
  qsizetype at = text.indexOf(k);
  // "Sales" with 's' gives "Sale&s", with 'S' "&Sales", and with 'X' "Sales (&X)".
  if (at < 0) at = text.indexOf(k, 0, Qt::CaseInsensitive);
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (i == at) out += '&';
    out += text[i];
    // An '&' of the text itself is doubled so that it is drawn and not taken for a mark: "R&D"
    // with 'D' becomes "R&&&D".
    if (text[i] == '&') out += '&';
  }
  if (at < 0) out += QStringLiteral(" (&") + k + ')';
  return out;
}

// Paints a choice's text with its access letter underlined.
class marked_delegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QString marked = index.data(marked_role).toString();
    if (marked.isEmpty()) return QStyledItemDelegate::paint(p, option, index);
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    // The style draws the row without its text, which keeps the usual background and selection;
    // the marked text is then drawn on top, where '&' is read as a mark.
    o.text.clear();
    const QWidget* w = o.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    const QRect r =
        style->subElementRect(QStyle::SE_ItemViewItemText, &o, w).adjusted(margin, 0, -margin, 0);
    const bool selected = o.state & QStyle::State_Selected;
    style->drawItemText(p, r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, o.palette,
                        o.state & QStyle::State_Enabled, marked,
                        selected ? QPalette::HighlightedText : QPalette::Text);
  }
};

}  // namespace

choice_list::choice_list(program& prog, const QString& title, std::vector<choice> choices,
                         int highlighted, QWidget* parent)
    : form(prog, parent), choices_(std::move(choices)), list_(new QListWidget(this)) {
  setModal(true);
  setWindowTitle(title);
  // The title bar shows the title whole (beside the window manager's buttons).
  setMinimumWidth(fontMetrics().horizontalAdvance(title) + 140);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(list_);
  // Items are added in the order of choices_, so a list row is also an index into it; take() and
  // letter() depend on that.
  for (const choice& c : choices_) {
    auto* it = new QListWidgetItem(c.text, list_);
    if (c.key) it->setData(marked_role, marked_text(c.text, c.key));
    if (!c.enabled) it->setFlags(it->flags() & ~Qt::ItemIsEnabled);
  }
  list_->setItemDelegate(new marked_delegate(list_));
  list_->setCurrentRow(highlighted);
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter}) bind(QKeyCombination(k), [this] { take(); });
  for (char c = 'A'; c <= 'Z'; ++c)
    for (auto m : {Qt::NoModifier, Qt::ShiftModifier})
      bind(letter_key(m, c), [this, c, m] {
        // Stored before the call because letter() gets only the capital and needs the Shift state
        // for a letter passed on.
        last_letter_ = letter_key(m, c);
        letter(c);
      });
  bind(QKeyCombination(Qt::Key_Escape), [this] { reject(); });
  list_->setFocus();
}

QString choice_list::marked(int row) const {
  const QListWidgetItem* it = list_->item(row);
  return it ? it->data(marked_role).toString() : QString();
}

std::optional<int> choice_list::choose() {
  launch();
  return chosen_;
}

std::optional<int> choice_list::pop_under(QWidget* caller) {
  setWindowFlags(Qt::Popup);
  setMinimumWidth(0);  // no title bar
  layout()->setContentsMargins(0, 0, 0, 0);
  // With these released, the letter keys no longer lead to letter(), so access letters and passing
  // on have no effect in a pop-up.
  for (char c = 'A'; c <= 'Z'; ++c)
    for (auto m : {Qt::NoModifier, Qt::ShiftModifier}) release(letter_key(m, c));
  on(list_, &QListWidget::itemActivated, [this](QListWidgetItem*) { take(); });
  // Wide enough for every choice, and on the screen.
  list_->setMinimumWidth(list_->sizeHintForColumn(0) + 2 * list_->frameWidth() +
                         list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
  adjustSize();
  if (caller) {
    QPoint at = caller->mapToGlobal(caller->rect().bottomLeft());
    if (const QScreen* screen = caller->screen()) {
      const QRect room = screen->availableGeometry();
      // On a screen from 0 to 799, a list 200 wide asked to stand at 700 goes to 599. The inner
      // max keeps the upper bound from falling below the lower, as std::clamp requires.
      at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
      if (at.y() + height() > room.bottom())
        at.setY(std::max(room.top(), caller->mapToGlobal(QPoint(0, 0)).y() - height()));
    }
    move(at);
  }
  list_->setFocus();
  return choose();
}

choice_list::~choice_list() {
  if (!passed_) return;
  // Typed once the caller has moved the focus on from the field that opened the
  // list, into the caller's window (which may not have the keyboard back yet).
  QPointer<QWidget> back = parentWidget() ? parentWidget()->window() : nullptr;
  // Captured by value, as the list is gone when the timer fires. `back` turns null if the caller's
  // window goes too; the application's focus widget is used then.
  QTimer::singleShot(0, qApp, [k = *passed_, text = passed_text_, back] {
    if (QWidget* to = back ? back->focusWidget() : QApplication::focusWidget()) {
      QKeyEvent press(QEvent::KeyPress, k.key(), k.keyboardModifiers(), text);
      QCoreApplication::sendEvent(to, &press);
    }
  });
}

void choice_list::letter(char c) {
  if (pass_on_) {
    passed_ = last_letter_;
    passed_text_ = QChar(last_letter_.keyboardModifiers() == Qt::ShiftModifier
                             ? c
                             : std::tolower(static_cast<unsigned char>(c)));
    return take();
  }
  std::vector<int> with;
  for (size_t i = 0; i < choices_.size(); ++i)
    if (choices_[i].key && std::toupper(static_cast<unsigned char>(choices_[i].key)) == c)
      with.push_back(static_cast<int>(i));
  if (with.empty()) {
    // A list without access letters takes letters as type-ahead.
    if (std::none_of(choices_.begin(), choices_.end(), [](const choice& x) { return x.key; }))
      list_->keyboardSearch(QString(QChar(c)));
    return;
  }
  if (with.size() == 1) {
    list_->setCurrentRow(with.front());
    return take();
  }
  // If rows 1, 4 and 6 carry the letter, a highlight on 4 goes to 6 and one on 6 wraps to 1.
  int next = with.front();
  for (int i : with)
    if (i > list_->currentRow()) {
      next = i;
      break;
    }
  list_->setCurrentRow(next);
}

void choice_list::take() {
  const int row = list_->currentRow();
  // The row is -1 when nothing is highlighted. A choice that is not enabled leaves the list open.
  if (row < 0 || row >= static_cast<int>(choices_.size()) ||
      !choices_[static_cast<size_t>(row)].enabled)
    return;
  chosen_ = row;
  accept();
}

}  // namespace vemo::platform
