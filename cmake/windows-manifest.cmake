# lum_add_manifest(target): the application manifest of cmake/windows/program.manifest.in in the
# program file target, as the resource Windows reads at start-up: paths beyond 260 characters
# (longPathAware), per-monitor DPI awareness (v2), Common Controls 6, and no elevation (asInvoker).
function(lum_add_manifest target)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/manifest-${target})
    set(version_dotted ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.manifest.in ${folder}/${target}.manifest @ONLY)
    # Resource type 24 is RT_MANIFEST, name 1 the manifest of a program.
    file(CONFIGURE OUTPUT ${folder}/${target}-manifest.rc @ONLY
        CONTENT "1 24 \"${folder}/${target}.manifest\"\n")
    set_source_files_properties(${folder}/${target}-manifest.rc PROPERTIES
        OBJECT_DEPENDS ${folder}/${target}.manifest)
    target_sources(${target} PRIVATE ${folder}/${target}-manifest.rc)
endfunction()
