# The server compares versions by their digits read as one number (1.2.15 is 1215), so a version of
# two parts would compare below an older one of three. Every version has exactly three parts.
function(larkspire_check_version text)
    if(NOT text MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
        message(FATAL_ERROR "The version \"${text}\" does not have three parts, such as 1.0.0")
    endif()
endfunction()

# cmake -DVERSION=1.0.0 -P VersionCheck.cmake checks one version on its own.
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED VERSION)
    larkspire_check_version("${VERSION}")
endif()
