#version 120
// Shared by every generator: the quad through the fixed-function matrices,
// texture coordinates (0, 0) at the lower left to (1, 1) at the upper right.
void main()
{
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
    gl_TexCoord[0] = gl_MultiTexCoord0;
}
