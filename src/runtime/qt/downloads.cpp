/*
 * Takes each download the engine asks for and either lets the page's client place it or cancels
 * it, then shows accepted and failed downloads in one window. HandleDownloadRequest first drops
 * requests that restart a running download, points the request at the plain suggested name in the
 * profile's downloads folder, and hands the client a callback that is live only while
 * OnBeforeDownload runs. A Continue on that callback redirects the request into a folder of its
 * own and gives it to DownloadCenter, which parents every TrackedDownload to one QObject and lists
 * it in a lazily made window. Listing trims finished entries beyond kListed before the window is
 * presented.
 */
#include "runtime/qt/downloads.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include "platform/qt/file_dialogs.h"
#include "runtime/cef_client.h"
#include "runtime/qt/browser_view.h"
#include "runtime/qt/download_file.h"
#include "runtime/qt/download_name.h"
#include "runtime/qt/download_window.h"
#include "runtime/qt/qt_strings.h"
#include "runtime/qt/runtime_state.h"
#include "runtime/qt/tracked_download.h"

namespace runtime {

namespace {

// The item the client is shown; the URL and suggested name are copied at creation, so it stays
// readable after the request changes or goes.
class DownloadItemImpl : public CefDownloadItem {
 public:
  DownloadItemImpl(const QWebEngineDownloadRequest& request, const CefString& suggestedName)
      : m_url(ToCefString(request.url().toString())), m_suggestedName(suggestedName) {}

  CefString GetURL() override { return m_url; }
  CefString GetSuggestedFileName() override { return m_suggestedName; }

 private:
  const CefString m_url;
  const CefString m_suggestedName;
  IMPLEMENT_REFCOUNTING(DownloadItemImpl);
};

// Valid while the client is being asked; later calls do nothing.
class BeforeDownloadCallbackImpl : public CefBeforeDownloadCallback {
 public:
  BeforeDownloadCallbackImpl(QWebEngineDownloadRequest* request, QWidget* dialogParent)
      : m_request(request), m_dialogParent(dialogParent) {}

  // download_path may be absolute, in which case QDir::filePath returns it unchanged and the
  // downloads directory is ignored; an empty one keeps the name HandleDownloadRequest offered.
  void Continue(const CefString& download_path, bool show_dialog) override {
    // Also covers a request already accepted or cancelled, so a second Continue does nothing.
    if (!m_request || m_request->state() != QWebEngineDownloadRequest::DownloadRequested) return;
    QString target = QDir(m_request->downloadDirectory())
                         .filePath(download_path.empty() ? m_request->downloadFileName()
                                                         : ToQString(download_path));
    if (show_dialog) target = platform::AskSaveFileName(m_dialogParent, target);
    if (!m_request) return;  // gone while the dialog was open
    if (target.isEmpty()) {
      m_request->cancel();
      return;
    }
    const QFileInfo file(target);
    RuntimeState* state = RuntimeState::get();
    // folder can only be non-empty when state is set, which is why state is used below without a
    // check.
    const QString folder = state ? MakeDownloadFolder(file.absoluteFilePath()) : QString();
    if (folder.isEmpty()) {
      m_request->cancel();  // the engine could not write beside the target either
      if (state)
        state->downloads().reportFailed(file.absoluteFilePath(),
                                        QObject::tr("nothing can be written in %1")
                                            .arg(QDir::toNativeSeparators(file.absolutePath())));
      return;
    }
    // The engine writes the data under a fixed name in the new folder; TrackedDownload is told the
    // real target to move it to once it is complete.
    m_request->setDownloadDirectory(folder);
    m_request->setDownloadFileName(QLatin1String(kDownloadDataName));
    m_request->accept();
    state->downloads().track(m_request, file.absoluteFilePath(), folder);
  }

  void expire() { m_request = nullptr; }

 private:
  QPointer<QWebEngineDownloadRequest> m_request;
  QPointer<QWidget> m_dialogParent;
  IMPLEMENT_REFCOUNTING(BeforeDownloadCallbackImpl);
};

// The engine places the download by the name the page suggests, path and all;
// a client that names no path of its own gets the plain name in the downloads
// folder instead.
void OfferInDownloadsFolder(QWebEngineDownloadRequest* request, const QString& name,
                            const QString& downloadsFolder) {
  request->setDownloadDirectory(downloadsFolder);
  request->setDownloadFileName(name);
}

}  // namespace

// Runs on each downloadRequested of the profile; every request that leaves here still in
// DownloadRequested is cancelled, so a client that defers Continue past OnBeforeDownload gets no
// download.
void HandleDownloadRequest(QWebEngineDownloadRequest* request) {
  // The profile's file guard answers first: what it refused is no one's to offer.
  if (request->state() != QWebEngineDownloadRequest::DownloadRequested) return;
  RuntimeState* state = RuntimeState::get();
  if (state && state->downloads().refuseRestart(request)) return;
  auto* page = dynamic_cast<BrowserPage*>(request->page());
  BrowserImpl* browser = page ? page->browser() : nullptr;
  CefRefPtr<CefClient> client = browser ? browser->client() : nullptr;
  CefRefPtr<CefDownloadHandler> handler = client ? client->GetDownloadHandler() : nullptr;
  const QString suggestedName = SafeDownloadName(request->suggestedFileName());
  // Must come before the handler: Continue reads the directory and file name set here when the
  // client names no path.
  if (state) OfferInDownloadsFolder(request, suggestedName, state->profile()->downloadPath());
  if (handler) {
    CefRefPtr<BeforeDownloadCallbackImpl> callback(
        new BeforeDownloadCallbackImpl(request, browser->view()));
    handler->OnBeforeDownload(browser, new DownloadItemImpl(*request, ToCefString(suggestedName)),
                              ToCefString(suggestedName), callback);
    // A client may keep the callback; from here on its Continue returns at once.
    callback->expire();
  }
  if (request->state() == QWebEngineDownloadRequest::DownloadRequested) request->cancel();
}

DownloadCenter::DownloadCenter() = default;

DownloadCenter::~DownloadCenter() = default;

DownloadWindow& DownloadCenter::window() {
  // Made on the first download, so a session without downloads never builds the window.
  if (!m_window) m_window = std::make_unique<DownloadWindow>();
  return *m_window;
}

void DownloadCenter::track(QWebEngineDownloadRequest* request, const QString& targetPath,
                           const QString& folder) {
  list(new TrackedDownload(request, targetPath, folder, &m_downloads));
}

void DownloadCenter::reportFailed(const QString& targetPath, const QString& failure) {
  list(new TrackedDownload(targetPath, failure, &m_downloads));
}

void DownloadCenter::list(TrackedDownload* download) {
  window().add(download);
  dropOldestFinished();
  window().present();
}

// With kListed 100 and 103 listed, surplus is 3: the three oldest entries that are not running are
// deleted, skipping running ones, and a list of only running downloads may stay above the limit.
void DownloadCenter::dropOldestFinished() {
  // Children come oldest first; a running download stays whatever its age.
  const QList<TrackedDownload*> listed =
      m_downloads.findChildren<TrackedDownload*>(QString(), Qt::FindDirectChildrenOnly);
  qsizetype surplus = listed.size() - kListed;
  for (TrackedDownload* download : listed) {
    if (surplus <= 0) return;
    if (download->isRunning()) continue;
    delete download;
    --surplus;
  }
}

bool DownloadCenter::refuseRestart(QWebEngineDownloadRequest* request) {
  // Searches all descendants, not only direct children; a match needs the same engine id and a
  // download still running.
  for (TrackedDownload* download : m_downloads.findChildren<TrackedDownload*>()) {
    if (download->id() != request->id() || !download->isRunning()) continue;
    request->cancel();
    const bool knowsWhy = request->interruptReason() != QWebEngineDownloadRequest::NoReason;
    // With no reason from the engine, the failure reads as a lost connection.
    download->failInterrupted(knowsWhy ? request->interruptReasonString()
                                       : QObject::tr("the connection was lost"));
    return true;
  }
  return false;
}

void DownloadCenter::showWindow() {
  // Does nothing before any download has made the window.
  if (m_window) m_window->present();
}

void DownloadCenter::cancelAll() {
  for (TrackedDownload* download : m_downloads.findChildren<TrackedDownload*>()) download->cancel();
}

}  // namespace runtime
