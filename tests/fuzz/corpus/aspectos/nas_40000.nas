[Aspectos]
Aspecto1=Parallel,PA
Aspecto2=Big,40000
[SU]
PA=1
40000=3
[MO]
40000=3
