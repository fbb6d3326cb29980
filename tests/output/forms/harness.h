#pragma once
// The output tests' fixture: the shared harness with its folder as the working
// folder, where the report routines write their files.
#include <QDir>

#include "support/harness.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "runtime/scripted_messages.h"
#include "support/temp_folder.h"
#include "table/session.h"

namespace vemo::output::testing {

class output_test : public vemo::testing::harness {
 protected:
  output_test() : harness("vemo_output"), old_(QDir::currentPath()) {
    QDir::setCurrent(QString::fromStdString(dir.string()));
  }
  ~output_test() override {
    // Forms closed during the test go before the working folder changes back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDir::setCurrent(old_);
  }

 private:
  QString old_;
};

}  // namespace vemo::output::testing
