#include "support/test_paths.h"

namespace testpaths {

QString DataDir() { return QStringLiteral(TEST_DATA_DIR); }
QString SourceDir() { return QStringLiteral(SOURCE_DIR); }
QString BuildDir() { return QStringLiteral(BUILD_DIR); }
QString AppDir() { return QStringLiteral(APP_DIR); }

}  // namespace testpaths
