/*
 * Gives Win32-style icon handles backed by QIcon: a QIcon stored in a process-wide deque is handed
 * out by its address as an HICON and read back through that address. LoadIconW maps a resource id
 * to an IconResource, builds its icon once and caches the handle per id. A resource icon is built
 * from every decodable image in its folder, smallest first. The application's icon, the resource
 * with the lowest id, can instead come from a file named through UseApplicationIconFile.
 */
#include "platform/qt/icon.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "platform/qt/bounded_decode.h"
#include "platform/resources.h"
#include "platform/system.h"

namespace platform {
namespace {

// The sizes an app's own icon is made at, those of the shell's icon.
constexpr int kApplicationIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Handles are addresses of elements; growing a deque at its back keeps them valid, and nothing
// here removes any.
std::deque<QIcon>& Icons() {
  static std::deque<QIcon> icons;  // a deque: handles stay valid as it grows
  return icons;
}

std::map<UINT, HICON>& LoadedIcons() {
  static std::map<UINT, HICON> loaded;
  return loaded;
}

QString& ApplicationIconFile() {
  static QString file;
  return file;
}

// Null when the table has no icons.
const IconResource* ApplicationIconResource() {
  const ResourceTable& resources = ApplicationResources();
  if (resources.iconCount == 0) return nullptr;
  return std::min_element(resources.icons, resources.icons + resources.iconCount,
                          [](const IconResource& a, const IconResource& b) { return a.id < b.id; });
}

// Each size made from the whole image, never enlarged.
QIcon IconFromRaster(const QImage& image) {
  QIcon icon;
  for (const int size : kApplicationIconSizes) {
    // Sizes ascend, so the first one above the longer side ends the loop: a 40 by 30 image gives
    // 16, 24 and 32.
    if (size > std::max(image.width(), image.height())) break;
    icon.addPixmap(QPixmap::fromImage(
        image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  }
  return icon;
}

// Each size drawn anew, so that small sizes stay sharp.
QIcon IconFromDrawing(const QString& file, const QSize& whole) {
  QIcon icon;
  for (const int size : kApplicationIconSizes) {
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    // A 100 by 50 drawing is read at 32 by 16 for size 32.
    reader.setScaledSize(whole.scaled(size, size, Qt::KeepAspectRatio));
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}

QIcon IconFromImageFile(const QString& file) {
  QImageReader reader(file);
  reader.setDecideFormatFromContent(true);
  // A drawing is rendered anew at each size; anything else is decoded once and scaled down.
  if (reader.format() == "svg") return IconFromDrawing(file, reader.size());
  return IconFromRaster(reader.read());
}

QIcon LoadIconResource(const IconResource& resource) {
  const IconResource* application = ApplicationIconResource();
  if (&resource == application && !ApplicationIconFile().isEmpty())
    return IconFromImageFile(ApplicationIconFile());
  return IconFromResourceFolder(resource.path);
}

}  // namespace

HICON HandleFromIcon(const QIcon& icon) {
  Icons().push_back(icon);
  return reinterpret_cast<HICON>(&Icons().back());
}

QIcon IconFromHandle(HICON hIcon) {
  return hIcon ? *reinterpret_cast<const QIcon*>(hIcon) : QIcon();
}

QIcon IconFromResourceFolder(const char* path) {
  const QDir folder(QString::fromUtf8(path));
  std::vector<QPixmap> sizes;
  for (const QString& name : folder.entryList(QDir::Files)) {
    // Files that fail to decode or exceed the decode bound give null pixmaps and are skipped.
    const QPixmap pixmap = QPixmap::fromImage(DecodeBounded(folder.filePath(name)));
    if (!pixmap.isNull()) sizes.push_back(pixmap);
  }
  // Smallest first, as icon files list them; file names do not sort by size.
  std::sort(sizes.begin(), sizes.end(),
            [](const QPixmap& a, const QPixmap& b) { return a.width() < b.width(); });
  QIcon icon;
  for (const QPixmap& pixmap : sizes) icon.addPixmap(pixmap);
  return icon;
}

QIcon ExecutableIcon() {
  const IconResource* application = ApplicationIconResource();
  if (!application) return QIcon();
  // Goes through LoadIconW so that it shares the per-id cache.
  return IconFromHandle(LoadIconW(nullptr, MAKEINTRESOURCEW(application->id)));
}

void UseApplicationIconFile(const QString& file) {
  ApplicationIconFile() = file;
  // Dropping the cached handle makes the next load read the file. The old QIcon stays in the
  // deque, so handles given out earlier still work.
  if (const IconResource* application = ApplicationIconResource())
    LoadedIcons().erase(application->id);
}

}  // namespace platform

HICON LoadIconW(HINSTANCE, LPCWSTR lpIconName) {
  const UINT id = static_cast<UINT>(reinterpret_cast<uintptr_t>(lpIconName));
  std::map<UINT, HICON>& loaded = platform::LoadedIcons();
  if (auto it = loaded.find(id); it != loaded.end()) return it->second;
  const platform::IconResource* resource = platform::FindIcon(id);
  if (!resource) return nullptr;
  const QIcon icon = platform::LoadIconResource(*resource);
  // An empty icon is not cached, so a later call tries again.
  if (icon.isNull()) return nullptr;
  return loaded[id] = platform::HandleFromIcon(icon);
}
