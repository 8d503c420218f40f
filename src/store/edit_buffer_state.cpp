#include "store/edit_buffer_state.h"

#include <exception>

#include "store/project_extension.h"
#include "store/project_file.h"
#include "store/store.h"

namespace store {

std::optional<QByteArray> EditBufferBytes()
{
    try {
        const ext::ProjectFileScope scope(Run().ProjectFileSeenPath);
        return RecordBytes(St().Wk);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace store
