# Completes the dsp.ttl that JUCE's LV2 helper writes into the bundle after linking:
# the helper always writes the maintainer's "foaf:mbox <e-mail>", which is "<>" (the bundle's own
# file, read as an address) when no e-mail is set, and no licence. Run by the LV2 target after the
# helper:  cmake -DBUNDLE=<bundle folder> -DLICENSE=<licence URI> -P Lv2Metadata.cmake
set(ttl_file "${BUNDLE}/dsp.ttl")
file(READ "${ttl_file}" ttl)

string(REGEX REPLACE "[ \t]*foaf:mbox <> ;\n" "" ttl "${ttl}")

if(NOT ttl MATCHES "doap:license")
    string(FIND "${ttl}" "\tdoap:description " at)
    if(at LESS 0)
        message(FATAL_ERROR "${ttl_file} has no doap:description to put the licence beside")
    endif()
    string(SUBSTRING "${ttl}" 0 ${at} head)
    string(SUBSTRING "${ttl}" ${at} -1 tail)
    set(ttl "${head}\tdoap:license <${LICENSE}> ;\n${tail}")
endif()

file(WRITE "${ttl_file}" "${ttl}")
