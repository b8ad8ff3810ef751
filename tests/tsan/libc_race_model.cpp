// The C library's environment and global locale as ThreadSanitizer should see them, preloaded
// into the game. The sanitizer sees no access inside glibc and watches neither getenv nor
// localeconv, so a thread reading the environment while another changes it, or reading the
// process's locale while another sets it, goes unreported. Here each reader reads one shared
// byte and each writer writes it, then the real function runs: the sanitizer then reports the
// pair that glibc leaves unsynchronised, with both threads' stacks.
#include <dlfcn.h>
#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>

namespace {

char environment;   // stands for environ and its strings
char globalLocale;  // stands for the locale that setlocale sets

void read(const char &shared)
{
    static_cast<void>(*static_cast<const volatile char *>(&shared));
}

void write(char &shared)
{
    *static_cast<volatile char *>(&shared) = 1;
}

// A thread with a locale of its own (uselocale) reads that one, which nothing else writes.
bool readsTheGlobalLocale()
{
    return uselocale(locale_t{}) == LC_GLOBAL_LOCALE;
}

template <typename Function>
Function real(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

char *getenv(const char *name)
{
    static const auto next = real<char *(*)(const char *)>("getenv");
    read(environment);
    return next(name);
}

char *secure_getenv(const char *name)
{
    static const auto next = real<char *(*)(const char *)>("secure_getenv");
    read(environment);
    return next(name);
}

int setenv(const char *name, const char *value, int overwrite)
{
    static const auto next = real<int (*)(const char *, const char *, int)>("setenv");
    write(environment);
    return next(name, value, overwrite);
}

int unsetenv(const char *name)
{
    static const auto next = real<int (*)(const char *)>("unsetenv");
    write(environment);
    return next(name);
}

int putenv(char *assignment)
{
    static const auto next = real<int (*)(char *)>("putenv");
    write(environment);
    return next(assignment);
}

int clearenv()
{
    static const auto next = real<int (*)()>("clearenv");
    write(environment);
    return next();
}

char *setlocale(int category, const char *locale)
{
    static const auto next = real<char *(*)(int, const char *)>("setlocale");
    if (locale)
        write(globalLocale);
    else
        read(globalLocale);
    return next(category, locale);
}

lconv *localeconv()
{
    static const auto next = real<lconv *(*)()>("localeconv");
    if (readsTheGlobalLocale())
        read(globalLocale);
    return next();
}

char *nl_langinfo(nl_item item)
{
    static const auto next = real<char *(*)(nl_item)>("nl_langinfo");
    if (readsTheGlobalLocale())
        read(globalLocale);
    return next(item);
}

}  // extern "C"
