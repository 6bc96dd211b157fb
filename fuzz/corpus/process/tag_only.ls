ver9.9
