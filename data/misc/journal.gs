{
 entry0 "The silver bell"
 text0_0 "Old Maren asked me to bring back the village's silver bell."
 text0_1 "Robbers took it to their hollow, east beyond the meadow."
 text0_2 "Their chief is Black Hannu."
 entry1 "Black Hannu is beaten"
 text1_0 "I beat Black Hannu in his camp."
 text1_1 "The bell must be somewhere near his tent."
 entry2 "The bell is found"
 text2_0 "I have the silver bell."
 text2_1 "Maren waits for it by the village well."
 entry3 "The bell is home"
 text3_0 "Maren has her bell back, and the village is safe."
}
