#include "processor/samples/RegularFile.h"

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
#include <sys/stat.h>
#endif

namespace zarvo
{

bool isRegularFile(const juce::File& file)
{
#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    // stat() reads the directory entry only; it never opens the file.
    struct stat info
    {
    };
    if (::stat(file.getFullPathName().toRawUTF8(), &info) != 0)
        return false;
    return S_ISREG(info.st_mode);
#else
    return file.existsAsFile();
#endif
}

} // namespace zarvo
