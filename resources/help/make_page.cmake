# cmake -DFRAME=frame.html -DTOPIC=file -DOUTPUT=page -DVERSION=x -P make_page.cmake
# Puts one topic into the frame that every help page shares: its <h1> becomes
# the page title, and its own entry of the navigation is marked.
file(READ ${FRAME} frame)
file(READ ${TOPIC} CONTENT)
get_filename_component(name ${TOPIC} NAME)
string(REPLACE "<a href=\"${name}\">" "<a href=\"${name}\" class=\"here\">" frame "${frame}")
if(NOT CONTENT MATCHES "<h1>(.*)</h1>")
  message(FATAL_ERROR "${TOPIC} has no <h1> heading")
endif()
string(REGEX REPLACE "<[^>]*>" "" TITLE "${CMAKE_MATCH_1}")
string(CONFIGURE "${frame}" page @ONLY)
file(WRITE ${OUTPUT} "${page}")
