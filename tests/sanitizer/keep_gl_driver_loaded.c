/* Preloaded into every process of `make asan`: keeps Mesa's GL driver (a "*_dri.so") and the EGL
 * libraries ("libEGL*", loaded for an EGL context) loaded. glfwTerminate closes the X display, and
 * Mesa then unloads them while their own globals still point at a few blocks they allocated;
 * LeakSanitizer checks at exit, no longer sees those globals and reports the blocks as leaks, with
 * stacks in a library that is gone. Every other library is closed as usual. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <string.h>

static int staysLoaded(void* handle) {
    static const char driverSuffix[] = "_dri.so";
    static const char eglPrefix[] = "libEGL";
    struct link_map* library = NULL;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &library) != 0 || library == NULL || library->l_name == NULL) {
        return 0;
    }
    const size_t length = strlen(library->l_name);
    const char* slash = strrchr(library->l_name, '/');
    const char* fileName = slash != NULL ? slash + 1 : library->l_name;
    return (length >= sizeof driverSuffix - 1 &&
            strcmp(library->l_name + length - (sizeof driverSuffix - 1), driverSuffix) == 0) ||
           strncmp(fileName, eglPrefix, sizeof eglPrefix - 1) == 0;
}

int dlclose(void* handle) {
    static int (*nextDlclose)(void*) = NULL;
    if (staysLoaded(handle)) {
        return 0;
    }
    if (nextDlclose == NULL) {
        nextDlclose = (int (*)(void*))dlsym(RTLD_NEXT, "dlclose");
    }
    return nextDlclose(handle);
}
