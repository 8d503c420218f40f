#pragma once
// A picture whose pixels a plan reader passed in a memory file (a
// SharedImage answer, plan_reader_protocol.h): mapped, never copied. The
// reader is not trusted: the file must be a sealed memory file (its size
// and content fixed for good, so reading the mapping can never fault) of
// exactly the bytes the head says.
//
//   QImage img = floorplan::MappedPicture(*reply.descriptor, head);
//   if (img.isNull()) ...   // refused: not such a file, or no memory for the mapping
#include <QImage>

#include "planfile/reader/plan_reader_protocol.h"

namespace floorplan {

// The pixels of `fd` as a read-only QImage of `head`'s size, bytes a line
// and format (which the caller has checked), mapped until the last copy of
// the image is gone; null when the file is refused. A change to the image
// copies it first, as to any picture over bytes it does not own.
QImage MappedPicture(int fd, const reader::ImageHead& head);

}  // namespace floorplan
