ver1.3 
0 0 1 1 0.75 0 0
1 0.5 0.25 0.5 400 2 10 20 -100
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 -512 100 50 -512 5 0 
0 0 0 0 0 0 0 0 0 
1 1 1 1 1 1 0 0 0 
1 0
{
 levelname "Heavy"
 boundx1 "0"
 boundx2 "1e9"
 boundy1 "-1e9"
 boundy2 "0"
}

{

struc_tree0000
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64000 -160000 0 64000 -160000 0 0 0 
64000 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0001
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64001 -160000 0 64001 -160000 0 0 0 
64001 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0002
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64002 -160000 0 64002 -160000 0 0 0 
64002 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0003
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64003 -160000 0 64003 -160000 0 0 0 
64003 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0004
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64004 -160000 0 64004 -160000 0 0 0 
64004 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0005
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64005 -160000 0 64005 -160000 0 0 0 
64005 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0006
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64006 -160000 0 64006 -160000 0 0 0 
64006 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0007
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64007 -160000 0 64007 -160000 0 0 0 
64007 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0008
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64008 -160000 0 64008 -160000 0 0 0 
64008 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0009
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64009 -160000 0 64009 -160000 0 0 0 
64009 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0010
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64010 -160000 0 64010 -160000 0 0 0 
64010 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0011
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64011 -160000 0 64011 -160000 0 0 0 
64011 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0012
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64012 -160000 0 64012 -160000 0 0 0 
64012 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0013
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64013 -160000 0 64013 -160000 0 0 0 
64013 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0014
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64014 -160000 0 64014 -160000 0 0 0 
64014 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0015
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64015 -160000 0 64015 -160000 0 0 0 
64015 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0016
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64016 -160000 0 64016 -160000 0 0 0 
64016 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0017
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64017 -160000 0 64017 -160000 0 0 0 
64017 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0018
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64018 -160000 0 64018 -160000 0 0 0 
64018 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0019
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64019 -160000 0 64019 -160000 0 0 0 
64019 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0020
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64020 -160000 0 64020 -160000 0 0 0 
64020 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0021
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64021 -160000 0 64021 -160000 0 0 0 
64021 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0022
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64022 -160000 0 64022 -160000 0 0 0 
64022 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0023
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64023 -160000 0 64023 -160000 0 0 0 
64023 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0024
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64024 -160000 0 64024 -160000 0 0 0 
64024 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0025
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64025 -160000 0 64025 -160000 0 0 0 
64025 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0026
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64026 -160000 0 64026 -160000 0 0 0 
64026 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0027
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64027 -160000 0 64027 -160000 0 0 0 
64027 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0028
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64028 -160000 0 64028 -160000 0 0 0 
64028 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0029
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64029 -160000 0 64029 -160000 0 0 0 
64029 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0030
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64030 -160000 0 64030 -160000 0 0 0 
64030 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0031
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64031 -160000 0 64031 -160000 0 0 0 
64031 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0032
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64032 -160000 0 64032 -160000 0 0 0 
64032 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0033
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64033 -160000 0 64033 -160000 0 0 0 
64033 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0034
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64034 -160000 0 64034 -160000 0 0 0 
64034 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0035
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64035 -160000 0 64035 -160000 0 0 0 
64035 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0036
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64036 -160000 0 64036 -160000 0 0 0 
64036 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0037
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64037 -160000 0 64037 -160000 0 0 0 
64037 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0038
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64038 -160000 0 64038 -160000 0 0 0 
64038 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0039
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64039 -160000 0 64039 -160000 0 0 0 
64039 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0040
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64040 -160000 0 64040 -160000 0 0 0 
64040 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0041
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64041 -160000 0 64041 -160000 0 0 0 
64041 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0042
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64042 -160000 0 64042 -160000 0 0 0 
64042 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0043
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64043 -160000 0 64043 -160000 0 0 0 
64043 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0044
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64044 -160000 0 64044 -160000 0 0 0 
64044 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0045
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64045 -160000 0 64045 -160000 0 0 0 
64045 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0046
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64046 -160000 0 64046 -160000 0 0 0 
64046 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0047
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64047 -160000 0 64047 -160000 0 0 0 
64047 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0048
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64048 -160000 0 64048 -160000 0 0 0 
64048 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0049
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64049 -160000 0 64049 -160000 0 0 0 
64049 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0050
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64050 -160000 0 64050 -160000 0 0 0 
64050 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0051
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64051 -160000 0 64051 -160000 0 0 0 
64051 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0052
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64052 -160000 0 64052 -160000 0 0 0 
64052 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0053
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64053 -160000 0 64053 -160000 0 0 0 
64053 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0054
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64054 -160000 0 64054 -160000 0 0 0 
64054 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0055
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64055 -160000 0 64055 -160000 0 0 0 
64055 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0056
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64056 -160000 0 64056 -160000 0 0 0 
64056 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0057
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64057 -160000 0 64057 -160000 0 0 0 
64057 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0058
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64058 -160000 0 64058 -160000 0 0 0 
64058 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0059
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64059 -160000 0 64059 -160000 0 0 0 
64059 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0060
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64060 -160000 0 64060 -160000 0 0 0 
64060 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0061
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64061 -160000 0 64061 -160000 0 0 0 
64061 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0062
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64062 -160000 0 64062 -160000 0 0 0 
64062 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0063
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64063 -160000 0 64063 -160000 0 0 0 
64063 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0064
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64064 -160000 0 64064 -160000 0 0 0 
64064 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0065
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64065 -160000 0 64065 -160000 0 0 0 
64065 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0066
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64066 -160000 0 64066 -160000 0 0 0 
64066 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0067
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64067 -160000 0 64067 -160000 0 0 0 
64067 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0068
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64068 -160000 0 64068 -160000 0 0 0 
64068 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0069
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64069 -160000 0 64069 -160000 0 0 0 
64069 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0070
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64070 -160000 0 64070 -160000 0 0 0 
64070 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0071
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64071 -160000 0 64071 -160000 0 0 0 
64071 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0072
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64072 -160000 0 64072 -160000 0 0 0 
64072 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0073
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64073 -160000 0 64073 -160000 0 0 0 
64073 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0074
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64074 -160000 0 64074 -160000 0 0 0 
64074 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0075
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64075 -160000 0 64075 -160000 0 0 0 
64075 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0076
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64076 -160000 0 64076 -160000 0 0 0 
64076 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0077
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64077 -160000 0 64077 -160000 0 0 0 
64077 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0078
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64078 -160000 0 64078 -160000 0 0 0 
64078 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0079
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64079 -160000 0 64079 -160000 0 0 0 
64079 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0080
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64080 -160000 0 64080 -160000 0 0 0 
64080 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0081
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64081 -160000 0 64081 -160000 0 0 0 
64081 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0082
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64082 -160000 0 64082 -160000 0 0 0 
64082 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0083
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64083 -160000 0 64083 -160000 0 0 0 
64083 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0084
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64084 -160000 0 64084 -160000 0 0 0 
64084 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0085
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64085 -160000 0 64085 -160000 0 0 0 
64085 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0086
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64086 -160000 0 64086 -160000 0 0 0 
64086 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0087
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64087 -160000 0 64087 -160000 0 0 0 
64087 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0088
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64088 -160000 0 64088 -160000 0 0 0 
64088 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0089
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64089 -160000 0 64089 -160000 0 0 0 
64089 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0090
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64090 -160000 0 64090 -160000 0 0 0 
64090 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0091
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64091 -160000 0 64091 -160000 0 0 0 
64091 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0092
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64092 -160000 0 64092 -160000 0 0 0 
64092 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0093
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64093 -160000 0 64093 -160000 0 0 0 
64093 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0094
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64094 -160000 0 64094 -160000 0 0 0 
64094 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0095
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64095 -160000 0 64095 -160000 0 0 0 
64095 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0096
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64096 -160000 0 64096 -160000 0 0 0 
64096 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0097
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64097 -160000 0 64097 -160000 0 0 0 
64097 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0098
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64098 -160000 0 64098 -160000 0 0 0 
64098 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0099
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64099 -160000 0 64099 -160000 0 0 0 
64099 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0100
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64100 -160000 0 64100 -160000 0 0 0 
64100 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0101
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64101 -160000 0 64101 -160000 0 0 0 
64101 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0102
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64102 -160000 0 64102 -160000 0 0 0 
64102 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0103
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64103 -160000 0 64103 -160000 0 0 0 
64103 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0104
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64104 -160000 0 64104 -160000 0 0 0 
64104 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0105
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64105 -160000 0 64105 -160000 0 0 0 
64105 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0106
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64106 -160000 0 64106 -160000 0 0 0 
64106 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0107
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64107 -160000 0 64107 -160000 0 0 0 
64107 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0108
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64108 -160000 0 64108 -160000 0 0 0 
64108 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0109
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64109 -160000 0 64109 -160000 0 0 0 
64109 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0110
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64110 -160000 0 64110 -160000 0 0 0 
64110 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0111
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64111 -160000 0 64111 -160000 0 0 0 
64111 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0112
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64112 -160000 0 64112 -160000 0 0 0 
64112 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0113
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64113 -160000 0 64113 -160000 0 0 0 
64113 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0114
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64114 -160000 0 64114 -160000 0 0 0 
64114 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0115
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64115 -160000 0 64115 -160000 0 0 0 
64115 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0116
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64116 -160000 0 64116 -160000 0 0 0 
64116 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0117
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64117 -160000 0 64117 -160000 0 0 0 
64117 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0118
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64118 -160000 0 64118 -160000 0 0 0 
64118 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0119
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64119 -160000 0 64119 -160000 0 0 0 
64119 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0120
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64120 -160000 0 64120 -160000 0 0 0 
64120 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0121
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64121 -160000 0 64121 -160000 0 0 0 
64121 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0122
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64122 -160000 0 64122 -160000 0 0 0 
64122 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0123
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64123 -160000 0 64123 -160000 0 0 0 
64123 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0124
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64124 -160000 0 64124 -160000 0 0 0 
64124 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0125
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64125 -160000 0 64125 -160000 0 0 0 
64125 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0126
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64126 -160000 0 64126 -160000 0 0 0 
64126 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

struc_tree0127
"data/models/village/tree.rs"
1 1 0 0 0
0 0
0 0 0 0
1 1 0
1 1 1 1 1 1 0 0 0 
0
64127 -160000 0 64127 -160000 0 0 0 
64127 -160000 
0 0 0 0 0 0 0 0 0 
1000 1000 1000 1000 1000 1000 0 0 0 
1 0
{
 light_showbyday "1"
 light_showbynight "1"
}

}
