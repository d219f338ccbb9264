/*
 * Follows one engine download request until it is done, cancelled or failed, keeping a
 * DownloadProgress and emitting changed after each step. Byte signals drive update and state
 * signals drive finish, which on completion moves the data from the download's own folder to the
 * target and otherwise removes that folder. cancel and failInterrupted end it from outside.
 * update, finish, cancel and failInterrupted each first check isRunning, so the stage leaves
 * Running once.
 */
#include "runtime/qt/tracked_download.h"

#include <QDir>
#include <QFileInfo>

#include "runtime/qt/download_file.h"

namespace runtime {

namespace {

constexpr qint64 kMillisecondsPerSecond = 1000;

}  // namespace

TrackedDownload::TrackedDownload(QWebEngineDownloadRequest* request, QString targetPath,
                                 QString folder, QObject* parent)
    : QObject(parent),
      m_request(request),
      m_id(request->id()),
      m_targetPath(std::move(targetPath)),
      m_folder(std::move(folder)) {
  m_clock.start();
  m_progress.fileName = QFileInfo(m_targetPath).fileName();
  connect(request, &QWebEngineDownloadRequest::receivedBytesChanged, this,
          &TrackedDownload::update);
  connect(request, &QWebEngineDownloadRequest::totalBytesChanged, this, &TrackedDownload::update);
  connect(request, &QWebEngineDownloadRequest::stateChanged, this, &TrackedDownload::finish);
  connect(request, &QWebEngineDownloadRequest::isFinishedChanged, this, &TrackedDownload::finish);
  update();
}

// With no request, update and finish return at once, and cancel does nothing because the stage is
// already Failed.
TrackedDownload::TrackedDownload(QString targetPath, const QString& failure, QObject* parent)
    : QObject(parent), m_id(0), m_targetPath(std::move(targetPath)) {
  m_progress.fileName = QFileInfo(m_targetPath).fileName();
  m_progress.stage = DownloadProgress::Stage::Failed;
  m_progress.failure = failure;
}

TrackedDownload::~TrackedDownload() {
  // The engine keeps its record of a download until the request goes; a
  // finished one's file is ours by now and stays.
  if (m_request && m_request->isFinished()) m_request->deleteLater();
}

// Cancelled is set here rather than left to the engine's stateChanged, which then finds the
// download stopped and changes nothing.
void TrackedDownload::cancel() {
  if (!isRunning()) return;
  if (m_request) m_request->cancel();
  // Whatever the engine does with its file later, nothing of it stays now.
  m_progress.stage = DownloadProgress::Stage::Cancelled;
  discardFolder();
  emit changed();
}

// The stage changes before the cancel call, so a stateChanged that cancel raises finds the
// download stopped and cannot turn the failure into Cancelled.
void TrackedDownload::failInterrupted(const QString& reason) {
  if (!isRunning()) return;
  m_progress.stage = DownloadProgress::Stage::Failed;
  m_progress.failure = reason;
  if (m_request) m_request->cancel();
  discardFolder();
  emit changed();
}

void TrackedDownload::update() {
  if (!m_request || !isRunning()) return;
  m_progress.receivedBytes = m_request->receivedBytes();
  m_progress.totalBytes = m_request->totalBytes();
  // At least one millisecond, so a signal right at the start cannot divide by zero. For example,
  // 500000 bytes after 250 ms give 500000 * 1000 / 250 = 2000000 bytes per second.
  const qint64 elapsed = qMax<qint64>(1, m_clock.elapsed());
  m_progress.bytesPerSecond = m_progress.receivedBytes * kMillisecondsPerSecond / elapsed;
  emit changed();
}

void TrackedDownload::finish() {
  if (!m_request || !isRunning()) return;
  update();
  switch (m_request->state()) {
    case QWebEngineDownloadRequest::DownloadCompleted:
      // Completed can come before isFinished turns true; isFinishedChanged brings finish back, and
      // only then is the data committed.
      if (!m_request->isFinished()) return;
      commit();
      break;
    case QWebEngineDownloadRequest::DownloadCancelled:
      m_progress.stage = DownloadProgress::Stage::Cancelled;
      discardFolder();
      break;
    case QWebEngineDownloadRequest::DownloadInterrupted:
      // failInterrupted emits changed itself, hence return rather than break.
      failInterrupted(m_request->interruptReasonString());
      return;
    default:
      return;
  }
  emit changed();
}

void TrackedDownload::commit() {
  const QString data = QDir(m_folder).filePath(m_request->downloadFileName());
  QString why;
  if (CommitDownload(data, m_targetPath, &why)) {
    m_progress.stage = DownloadProgress::Stage::Done;
    // rmdir removes the folder only when the move has left it empty.
    QDir().rmdir(m_folder);
    return;
  }
  // The data is whole: it stays where it is, and the user is told where.
  m_progress.stage = DownloadProgress::Stage::Failed;
  m_progress.failure = tr("it could not take its name (%1); the data is in %2")
                           .arg(why, QDir::toNativeSeparators(data));
}

void TrackedDownload::discardFolder() { QDir(m_folder).removeRecursively(); }

}  // namespace runtime
