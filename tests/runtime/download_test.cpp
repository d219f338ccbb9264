/*
 * Drives downloads end to end through a real engine page. Each test starts a download, waits for
 * the save dialog to become the active modal widget, answers it, and then checks the disk and the
 * downloads window. The cases cover a completed save, a rejected dialog, a target under a file,
 * and the window's limit of kListed entries. At that limit finished entries go oldest first, while
 * a running download and the files already written stay. EndlessServer gives a download that never
 * completes, and ListedNames reads the window's bold labels as the listed names.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <functional>

#include "engine_fixture.h"
#include "runtime/qt/downloads.h"
#include "runtime/qt/runtime_state.h"

namespace runtime_test {
namespace {

constexpr char kContent[] = "Hello download";
constexpr char kSuggestedName[] = "hello.txt";

// Types the path the test chose, as a user would: the dialog's own selection
// may still be settling.
void SaveAs(QFileDialog& dialog, const QString& path) {
  // Found by its object name; the assert fails if the dialog has no such field.
  auto* fileName = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_TRUE(fileName);
  fileName->setText(path);
  static_cast<QDialog&>(dialog).accept();  // as the Save button does
}

// Fits the answer callback, saving to the path downloadAndAnswer hands in.
void SaveAsChosen(QFileDialog& dialog, const QString& chosen) { SaveAs(dialog, chosen); }

// Answers every request with the start of a body it never finishes.
class EndlessServer {
 public:
  EndlessServer() {
    // Any free port on the loopback address; url reads the port back.
    EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
      QTcpSocket* socket = m_server.nextPendingConnection();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
        // The request is read and dropped. The reply promises 1000000 bytes but sends only nine,
        // so the download stays running.
        socket->readAll();
        socket->write(
            "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
            "Content-Length: 1000000\r\n\r\nthe start");
      });
    });
  }

  QUrl url() const {
    return QUrl(QString("http://127.0.0.1:%1/endless").arg(m_server.serverPort()));
  }

 private:
  QTcpServer m_server;
};

// The names the downloads window lists.
QStringList ListedNames() {
  QStringList names;
  // The window is found by its title and the names by their bold font, so changing either in the
  // downloads window breaks this helper.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->windowTitle() == "Downloads")
      for (QLabel* label : window->findChildren<QLabel*>())
        if (label->font().bold()) names << label->text();
  return names;
}

class DownloadTest : public EngineTest {
 protected:
  // Starts a download from a page and answers the save dialog with answer,
  // which gets the dialog and the path the user would pick.
  void downloadAndAnswer(const std::function<void(QFileDialog&, const QString&)>& answer,
                         const QUrl& url = QUrl(QString("data:application/octet-stream;base64,") +
                                                QByteArray(kContent).toBase64())) {
    QWebEnginePage* page = openLoadedPage(writeFile("page.html", "<html></html>"));
    ASSERT_TRUE(page);
    // A modal dialog runs its own event loop, and timers still fire in it, so polling finds the
    // dialog while it is open.
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      answering.stop();
      // Taken before answering, since accepting or rejecting closes the dialog.
      dialogFileName = dialog->selectedFiles().value(0);
      answer(*dialog, chosenPath());
    });
    answering.start(50);
    page->download(url, kSuggestedName);
    // The timer stops only once a dialog has been answered, so this waits for the dialog, not for
    // the download.
    ASSERT_TRUE(WaitUntil([&] { return !answering.isActive(); }));
  }

  QString chosenPath() const { return pathOf("chosen/saved.txt"); }

  QString dialogFileName;
};

TEST_F(DownloadTest, AcceptedSaveDialogPutsTheWholeFileWhereTheUserChose) {
  ASSERT_TRUE(QDir(folder.path()).mkdir("chosen"));
  downloadAndAnswer(SaveAsChosen);
  EXPECT_EQ(client->suggestedNames, std::vector<std::string>{kSuggestedName});
  EXPECT_TRUE(dialogFileName.endsWith(kSuggestedName)) << dialogFileName.toStdString();

  QFile saved(chosenPath());
  // Polled, because the file is written after the dialog closes. sizeof counts the terminating
  // nul, so the expected size is 15 - 1 = 14 bytes.
  EXPECT_TRUE(WaitUntil([&] { return saved.size() == qint64(sizeof(kContent) - 1); }));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), QByteArray(kContent));
}

TEST_F(DownloadTest, CancelledSaveDialogWritesNothing) {
  downloadAndAnswer([](QFileDialog& dialog, const QString&) { dialog.reject(); });
  EXPECT_EQ(client->suggestedNames.size(), 1u);
  QTest::qWait(500);  // a download would have landed by now
  EXPECT_FALSE(QFile::exists(chosenPath()));
  // Nothing is written under the suggested name in the test folder either.
  EXPECT_FALSE(QFile::exists(pathOf(kSuggestedName)));
}

TEST_F(DownloadTest, AFolderThatCannotBeWrittenShowsTheFailureAndWritesNothing) {
  ASSERT_TRUE(QFile(pathOf("blocker")).open(QIODevice::WriteOnly));  // a file, not a folder
  const QString impossible = pathOf("blocker/saved.txt");
  downloadAndAnswer([&](QFileDialog& dialog, const QString&) {
    auto* fileName = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(fileName);
    fileName->setText(impossible);
    static_cast<QDialog&>(dialog).accept();
  });
  QLabel* status = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      for (QLabel* label : window->findChildren<QLabel*>())
        if (label->text().startsWith("Failed: ")) status = label;
    return status != nullptr;
  }));
  // The failure names the blocked folder, so the user sees which path could not be used.
  EXPECT_TRUE(status->text().contains(pathOf("blocker"))) << status->text().toStdString();
  EXPECT_TRUE(status->isVisible());
  // Only the blocker and the page are left: no partial data and no download folder remain beside
  // them.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
            (QStringList{"blocker", "page.html"}));
}

TEST_F(DownloadTest, TheWindowDropsTheOldestFinishedDownloadsNeverARunningOneNorAFile) {
  ASSERT_TRUE(QDir(folder.path()).mkdir("chosen"));
  downloadAndAnswer(SaveAsChosen);
  QFile saved(chosenPath());
  // The first download completes before the others start, so it is the oldest finished entry.
  ASSERT_TRUE(WaitUntil([&] { return saved.size() == qint64(sizeof(kContent) - 1); }));
  EndlessServer server;
  const QString running = pathOf("chosen/running.bin");
  downloadAndAnswer([&](QFileDialog& dialog, const QString&) { SaveAs(dialog, running); },
                    server.url());
  // The endless body keeps this download running for the rest of the test.
  ASSERT_TRUE(WaitUntil([] { return ListedNames().contains("running.bin"); }));

  runtime::DownloadCenter& center = runtime::RuntimeState::get()->downloads();
  // Two downloads plus kListed failures make kListed + 2 entries, so two must go, and the running
  // one is not among them.
  for (int i = 0; i < runtime::DownloadCenter::kListed; ++i)
    center.reportFailed(pathOf(QString("failed-%1.txt").arg(i)), "a test");
  // Runs the deferred deletions now: a dropped finished download gives up its engine request
  // through deleteLater, and the last check looks at the requests the profile still holds.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Listed: the running one, then the newest failures; gone: the oldest two.
  const QStringList names = ListedNames();
  EXPECT_EQ(names.size(), runtime::DownloadCenter::kListed);
  EXPECT_TRUE(names.contains("running.bin"));
  EXPECT_FALSE(names.contains("saved.txt"));
  EXPECT_FALSE(names.contains("failed-0.txt"));
  EXPECT_TRUE(names.contains("failed-1.txt"));
  // The dropped download's file stays, and so does nothing of it in the engine.
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), QByteArray(kContent));
  // Only the running request may remain; a finished one would mean a dropped entry still holds the
  // engine's record.
  for (auto* request :
       runtime::RuntimeState::get()->profile()->findChildren<QWebEngineDownloadRequest*>())
    EXPECT_FALSE(request->isFinished()) << request->downloadFileName().toStdString();
}

}  // namespace
}  // namespace runtime_test
