# Writes the page's service worker (cmake -P): the template with the list of the page's files and
# the SHA-256 of each, and the build's version, the digest of that list.
#   -DTEMPLATE=service_worker.js -DOUTPUT=build/service_worker.js -DDIR=build -DFILES=a,b,...
string(REPLACE "," ";" FILES "${FILES}")
set(entries)
set(digests)
foreach(name ${FILES})
  file(SHA256 ${DIR}/${name} digest)
  list(APPEND entries "[\"${name}\", \"${digest}\"]")
  string(APPEND digests "${name} ${digest}\n")
endforeach()
list(JOIN entries ",\n  " list)
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${TEMPLATE} text)
string(REPLACE "@RATKO_PAGE_FILES@" "[\n  ${list}\n]" text "${text}")
string(REPLACE "@RATKO_PAGE_VERSION@" "${version}" text "${text}")
file(WRITE ${OUTPUT} "${text}")
