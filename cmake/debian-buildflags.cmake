# Debian's build flags, as a Debian package is built with them: dpkg-buildflags' CPPFLAGS and
# CXXFLAGS (_FORTIFY_SOURCE, the stack protector, format checks) and LDFLAGS (-z relro -z now,
# the latter with all hardening features on). They go first on each command line, as debhelper
# passes them, so the build type's own flags that follow decide optimisation and debugging
# information.
find_program(LUM_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(lum_debian_flags var kind)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${LUM_DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    set(${var} ${flags} PARENT_SCOPE)
endfunction()

lum_debian_flags(lum_cppflags CPPFLAGS)
lum_debian_flags(lum_cxxflags CXXFLAGS)
lum_debian_flags(lum_ldflags LDFLAGS)
string(PREPEND CMAKE_CXX_FLAGS "${lum_cppflags} ${lum_cxxflags} ")
foreach(kind EXE SHARED MODULE)
    string(PREPEND CMAKE_${kind}_LINKER_FLAGS "${lum_ldflags} ")
endforeach()
