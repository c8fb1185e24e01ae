# Writes the page's service worker (service_worker.js) from its template, with the page's files
# and a version drawn from their contents: any change to any of them makes a new worker, which
# the browser installs as an update.
#   cmake -DPAGE=folder -DTEMPLATE=service_worker.js "-DFILES=./;quillmoor.js;..." -P page_version.cmake
set(digests "")
foreach(file IN LISTS FILES)
  set(path "${PAGE}/${file}")
  if(file STREQUAL "./")
    set(path "${PAGE}/index.html")
  endif()
  file(SHA256 "${path}" digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 QUILLMOOR_PAGE_VERSION)
list(TRANSFORM FILES PREPEND "\"")
list(TRANSFORM FILES APPEND "\"")
list(JOIN FILES ", " QUILLMOOR_PAGE_FILES)
set(QUILLMOOR_PAGE_FILES "[${QUILLMOOR_PAGE_FILES}]")
configure_file("${TEMPLATE}" "${PAGE}/service_worker.js" @ONLY)
