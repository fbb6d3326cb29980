#pragma once
// The duplicate list: saved lines whose narration holds a number just typed. It
// only informs; typing in its box highlights the first line beginning with the
// text, and Enter or Esc closes it.
#include <QLineEdit>
#include <QListWidget>
#include <vector>

#include "platform/forms/form.h"
#include "table/session.h"

namespace vemo::entry {

inline constexpr const char* dupentry_caption =
    "                                        D U P L I C A T E       E N T R Y ";

class dupentry : public platform::form {
  Q_OBJECT

 public:
  dupentry(platform::program& prog, const QStringList& lines, const QString& start,
           QWidget* parent = nullptr);

  QLineEdit* find;
  QListWidget* list;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void highlight(const QString& text);
};

// chkdup of `text`, with the list shown when saved lines hold it.
void check_duplicates(platform::program& prog, table::session& s, const std::string& text,
                      QWidget* caller);

}  // namespace vemo::entry
