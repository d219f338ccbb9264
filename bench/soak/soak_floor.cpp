// The least a Qt WebEngine program does to take the soak's rounds: one view on "request.html"
// in the working directory, storage and cache in ./cache as the shell keeps them, local pages
// that may reach the network, popups as windows of their own, downloads saved to the downloads
// folder under their suggested names with no dialog. The soak reads the shell's figures against
// this program's, so that what the engine itself keeps is not put down to the shell.
#include <QApplication>
#include <QDir>
#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

namespace {

constexpr char kMainTitle[] = "Soak floor";
constexpr QSize kPopupSize(560, 420);

class FloorView : public QWebEngineView {
 public:
  explicit FloorView(QWebEngineProfile* profile) {
    setPage(new QWebEnginePage(profile, this));
    page()->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    connect(page(), &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
  }

 protected:
  QWebEngineView* createWindow(QWebEnginePage::WebWindowType) override {
    auto* popup = new FloorView(page()->profile());
    popup->setAttribute(Qt::WA_DeleteOnClose);
    connect(popup, &QWebEngineView::titleChanged, popup, &QWidget::setWindowTitle);
    popup->resize(kPopupSize);
    popup->show();
    return popup;
  }
};

std::unique_ptr<QWebEngineProfile> PersistentProfile() {
  const QString folder = QDir::current().filePath(QStringLiteral("cache"));
  auto profile = std::make_unique<QWebEngineProfile>(QStringLiteral("floor"));
  profile->setPersistentStoragePath(folder);
  profile->setCachePath(folder);
  return profile;
}

// The engine keeps every download's record until the program gives it back.
void SaveWithoutAsking(QWebEngineDownloadRequest* download) {
  QObject::connect(download, &QWebEngineDownloadRequest::isFinishedChanged, download,
                   &QObject::deleteLater);
  download->accept();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const std::unique_ptr<QWebEngineProfile> profile = PersistentProfile();
  QObject::connect(profile.get(), &QWebEngineProfile::downloadRequested, &SaveWithoutAsking);
  FloorView view(profile.get());
  view.setWindowTitle(QString::fromLatin1(kMainTitle));
  view.load(QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("request.html"))));
  view.showMaximized();
  return app.exec();  // the view, and its page with it, goes before the profile
}
