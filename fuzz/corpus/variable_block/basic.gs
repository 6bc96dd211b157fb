{
 // globals
 money "100"
 name "Aino"
 multi "a" "b"
 empty ""
}
