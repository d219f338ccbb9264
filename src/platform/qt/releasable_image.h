#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>

namespace platform {

// A window-sized image whose memory goes back to the system as soon as the image
// is dropped, rather than staying in the allocator's heap, and is faulted in at
// once, in huge pages where the system gives them.
QImage MakeReleasableImage(QSize size, QImage::Format format);

// Faults in, on a thread of its own, count buffers for releasable images of size
// and format, which the next images of that size take instead of fresh memory.
// A window painted before the event loop runs pays for its buffers' first touch
// on the main thread, where the page's first request waits behind it; where that
// touch is dear (a virtual machine backs each page on first use), it is paid
// here on another core, while the engine starts. Once per process. Buffers no image
// has taken keepForMs later go back by themselves, whatever else happens by then.
void PrefaultReleasableImages(QSize size, QImage::Format format, int count, int keepForMs);

// Waits for the faulting thread; how many faulted buffers no image has taken.
std::size_t PrefaultedReleasableImagesLeft();

// Hands back the faulted buffers no image took (the window opened at another size).
void DropPrefaultedReleasableImages();

// What keeps window-sized drawing buffers between paints, for the next paint.
class IdleBufferHolder {
 public:
  IdleBufferHolder(const IdleBufferHolder&) = delete;
  IdleBufferHolder& operator=(const IdleBufferHolder&) = delete;
  // Gives back the buffers it keeps, unless it is drawing with them now.
  virtual void releaseIdleBuffers() = 0;

 protected:
  IdleBufferHolder();
  virtual ~IdleBufferHolder();
};

// Gives back every buffer kept for a paint that is not coming: once a page has loaded, the
// window shows the page, and its frame waits for the user. At start-up the frame's last
// paint comes shortly before the first load, and its buffers (twice W x H x 4 bytes) would
// otherwise outlive the load.
void ReleaseIdleDrawingBuffers();

// How long a window's drawing buffers outlive the last paint. Painting comes in
// bursts (hover, press, resize); between them the buffers are not worth their
// W x H x 4 bytes.
constexpr int kIdleBufferReleaseMs = 100;

}  // namespace platform
