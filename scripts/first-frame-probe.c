/* Preloaded into the game by scripts/startup-compare.sh: at the first buffer swap, prints the
 * milliseconds since the game's process started loading its libraries and ends the process, so any
 * build of the game measures its start-up to the first frame unchanged. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double millisecondsNow(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1.0e6;
}

static double loadedMs;

__attribute__((constructor)) static void noteLoaded(void) { loadedMs = millisecondsNow(); }

void glfwSwapBuffers(void* window) {
    void (*swap)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "glfwSwapBuffers");
    swap(window);
    printf("first frame after %.1f ms\n", millisecondsNow() - loadedMs);
    fflush(stdout);
    _exit(0);
}
