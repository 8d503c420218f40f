#pragma once
// The program's one start-up registration: every project section, plan layer
// and reader a capability adds is registered here, and nowhere else. The
// program, the batch commands and the test runner call it first, before any
// project file is read, so a section is never registered after a file that
// holds it was read (its lines would be kept as unknown ones and written
// twice). Calling it again changes nothing.

namespace frame {

void RegisterCapabilities();

} // namespace frame
