/* Preloaded into every process of `make asan`: keeps Mesa's GL driver (a "*_dri.so") loaded.
 * glfwTerminate closes the X display, and Mesa then unloads its driver while the driver's own
 * globals still point at a few blocks it allocated; LeakSanitizer checks at exit, no longer sees
 * those globals and reports the blocks as leaks, with stacks in a library that is gone. Every
 * other library is closed as usual. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <string.h>

static int isGlDriver(void* handle) {
    static const char suffix[] = "_dri.so";
    struct link_map* library = NULL;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &library) != 0 || library == NULL || library->l_name == NULL) {
        return 0;
    }
    const size_t length = strlen(library->l_name);
    return length >= sizeof suffix - 1 && strcmp(library->l_name + length - (sizeof suffix - 1), suffix) == 0;
}

int dlclose(void* handle) {
    static int (*nextDlclose)(void*) = NULL;
    if (isGlDriver(handle)) {
        return 0;
    }
    if (nextDlclose == NULL) {
        nextDlclose = (int (*)(void*))dlsym(RTLD_NEXT, "dlclose");
    }
    return nextDlclose(handle);
}
