#include "platform/modules.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

#include <mutex>

namespace platform {

namespace {

std::mutex folderMutex;
QString moduleFolder;  // empty: the executable's folder

} // namespace

void SetModuleFolder(const QString& folder)
{
    const std::lock_guard<std::mutex> lock(folderMutex);
    moduleFolder = folder;
}

QString ModuleFolder()
{
    {
        const std::lock_guard<std::mutex> lock(folderMutex);
        if (!moduleFolder.isEmpty()) return moduleFolder;
    }
    return QCoreApplication::applicationDirPath();
}

QString ModulePath(const char* file)
{
    return ModuleFolder() + QLatin1Char('/') + QLatin1String(file);
}

void* ModuleFunction(const char* file, const char* function, QString* why)
{
    const QString path = ModulePath(file);
    // RTLD_LOCAL: the module's libraries stay its own; a module already
    // loaded is found again (the loader counts the opens).
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        if (why)
            *why = QStringLiteral("the program's module %1 cannot be loaded (%2)")
                       .arg(QLatin1String(file), reason ? QString::fromLocal8Bit(reason) : path);
        return nullptr;
    }
    void* f = ::dlsym(handle, function);
    if (!f && why) *why = QStringLiteral("%1 is not the program's module %2").arg(path, QLatin1String(file));
    return f;
}

bool ModuleLoaded(const char* file)
{
    void* handle = ::dlopen(QFile::encodeName(ModulePath(file)).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!handle) return false;
    ::dlclose(handle);  // the reference this call took; the module's first stays
    return true;
}

QString ModuleOfAnotherVersion(const char* file)
{
    return QStringLiteral("the program's module %1 is of another version").arg(QLatin1String(file));
}

} // namespace platform
