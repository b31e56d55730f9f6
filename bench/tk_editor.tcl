# tk_editor.tcl TITLE FILE: a Tk text field for the measuring scripts, the
# toolkit whose paste asks for the text at once. Like the tests' own editor
# it writes its whole text to FILE on every change (replaced by a rename),
# and with WL_EDITOR_TIMES set appends "MICROSECONDS LENGTH" to that file.
# With WL_TIMELINE set, each key press that reaches the field appends
# "MICROSECONDS editor: key" to that file (the paste key "editor: paste
# key"), beside the marks of the program measured.
# Run by wish.
lassign $argv title path
wm title . $title
text .t -width 60 -height 15 -undo 0
pack .t -fill both -expand 1
focus .t

proc save {} {
  global path env
  set content [.t get 1.0 end-1c]
  if {[info exists env(WL_EDITOR_TIMES)] && $env(WL_EDITOR_TIMES) ne ""} {
    set times [open $env(WL_EDITOR_TIMES) a]
    puts $times "[clock microseconds] [string length $content]"
    close $times
  }
  set out [open $path.new w]
  fconfigure $out -encoding utf-8 -translation lf
  puts -nonewline $out $content
  close $out
  file rename -force $path.new $path
}

if {[info exists env(WL_TIMELINE)] && $env(WL_TIMELINE) ne ""} {
  proc mark {label} {
    global env
    set timeline [open $env(WL_TIMELINE) a]
    puts $timeline "[clock microseconds] editor: $label"
    close $timeline
  }
  bind .t <KeyPress> {+mark [expr {"%K" eq "v" && (%s & 4) ? "paste key" : "key"}]}
}

bind .t <<Modified>> {
  if {[.t edit modified]} {
    save
    .t edit modified 0
  }
}
save
