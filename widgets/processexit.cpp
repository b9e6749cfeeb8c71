#include "processexit.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

void quickExit(int code)
{
    std::fflush(nullptr);
#ifdef Q_OS_WIN
    // ExitProcess, and so _Exit, would still run each library's detach code.
    TerminateProcess(GetCurrentProcess(), UINT(code));
#endif
    std::_Exit(code);
}

int endOfMain(int code)
{
#ifdef Q_OS_WIN
    quickExit(code);
#else
    return code;
#endif
}
